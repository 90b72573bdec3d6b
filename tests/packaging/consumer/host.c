/*
 * A host program built against an installed korval: corrects an attitude for
 * the aberration of a 30 km/s velocity across the pointing and prints the
 * corrected right ascension and declination.  It is valid C99 and C++; the
 * packaging test builds it both ways.
 */
#include <stdio.h>

#include <korval_special_public.h>

int main(void)
{
    KORVAL_MATRIX c2s;
    KORVAL_VECTOR v = {{0.0, 30000.0, 0.0}};
    double ra, dec;

    KORVAL_unit_matrix(&c2s);
    KORVAL_remove_vel_aberr_matrix(&c2s, &v, &c2s);
    KORVAL_ra_dec_from_matrix(&c2s, &ra, &dec);
    printf("aberration ra %.9f dec %.9f\n", ra, dec);
    return 0;
}
