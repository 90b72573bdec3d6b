/*
 * The public headers, korval's and its component's, as a strict C99 host sees
 * them (-std=c99 -pedantic -Wall -Wextra -Werror): the records have the
 * documented layout, the functions link with C names, and a program that
 * provides no moving-target component still links and gets the documented
 * error from KORVAL_cheby.
 */
#include <stddef.h>
#include <stdio.h>

#include <korval_general_public.h>
#include <korval_mt.h>
#include <korval_special_public.h>

/* A negative array size fails the compile when a layout differs. */
#define LAYOUT(name, cond) typedef char name[(cond) ? 1 : -1] /* NOLINT(bugprone-macro-parentheses): name is declared */
LAYOUT(vector_is_3_doubles, sizeof(KORVAL_VECTOR) == 3 * sizeof(double));
LAYOUT(matrix_is_9_doubles, sizeof(KORVAL_MATRIX) == 9 * sizeof(double));
LAYOUT(quat_is_4_doubles, sizeof(KORVAL_QUAT) == 4 * sizeof(double));
LAYOUT(orbit_is_21_doubles, sizeof(KORVAL_ORBIT_MODEL) == 21 * sizeof(double));
LAYOUT(orbit_node_is_15, offsetof(KORVAL_ORBIT_MODEL, rt_asc_node) == 15 * sizeof(double));
LAYOUT(orbit_last_is_20, offsetof(KORVAL_ORBIT_MODEL, keshhorb) == 20 * sizeof(double));
/* The selector KORVAL_cheby hands over is the component's default database. */
LAYOUT(cheby_selects_default, KORVAL_MT_DEFAULT_SELECTOR == 3);

static int check(int ok, const char *what)
{
    if (!ok) {
        fprintf(stderr, "interface_c99: %s\n", what);
    }
    return ok ? 0 : 1;
}

int main(void)
{
    const KORVAL_VECTOR x = {{1.0, 0.0, 0.0}};
    const KORVAL_VECTOR y = {{0.0, 1.0, 0.0}};
    KORVAL_VECTOR z, position = {{7.0, 7.0, 7.0}}, velocity = {{7.0, 7.0, 7.0}};
    int failures = 0;
    int status;

    KORVAL_cross_product(&x, &y, &z);
    failures += check(z.vec[0] == 0.0 && z.vec[1] == 0.0 && z.vec[2] == 1.0, "x cross y is not z");

    status = KORVAL_cheby(51544.5, "SUN", &position, &velocity);
    failures += check(status == 1, "KORVAL_cheby without a component did not return 1");
    failures += check(position.vec[0] == 7.0 && velocity.vec[2] == 7.0,
                      "KORVAL_cheby without a component wrote its outputs");
    return failures == 0 ? 0 : 1;
}
