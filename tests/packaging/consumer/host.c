/*
 * A host program built against an installed korval.  It corrects an attitude
 * for the aberration of a 30 km/s velocity across the pointing, then asks the
 * installed moving-target component, through KORVAL_cheby alone, for the Sun
 * at 2000 January 1, 12h, and for a body the database does not hold.  Naming
 * no function of the component, it checks that the component stays linked.
 * It is valid C99 and C++; the packaging test builds it both ways and
 * compares what it prints.
 */
#include <stdio.h>

#include <korval_special_public.h>

static void print_aberration(void)
{
    KORVAL_MATRIX c2s;
    KORVAL_VECTOR v = {{0.0, 30000.0, 0.0}};
    double ra, dec;

    KORVAL_unit_matrix(&c2s);
    KORVAL_remove_vel_aberr_matrix(&c2s, &v, &c2s);
    KORVAL_ra_dec_from_matrix(&c2s, &ra, &dec);
    printf("aberration ra %.9f dec %.9f\n", ra, dec);
}

/* The Sun's direction and speed seen from the Earth-Moon barycentre. */
static void print_sun(double mjd)
{
    KORVAL_VECTOR position, velocity, along;
    double ra = 0.0, dec = 0.0, speed = 0.0;
    int status = KORVAL_cheby(mjd, "SUN", &position, &velocity);

    if (status == 0) {
        KORVAL_cartesian_to_spherical(&position, &ra, &dec);
        along = velocity;
        KORVAL_normalize_vector(&along);
        KORVAL_dot_product(&velocity, &along, &speed);
    }
    printf("sun %d ra %.1f dec %.1f speed %.1f km/s\n", status, ra, dec, speed / 1000.0);
}

static void print_unknown_body(double mjd)
{
    KORVAL_VECTOR position, velocity;

    printf("pluto %d\n", KORVAL_cheby(mjd, "PLUTO", &position, &velocity));
}

int main(void)
{
    print_aberration();
    print_sun(51544.5);
    print_unknown_body(51544.5);
    return 0;
}
