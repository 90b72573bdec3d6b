/*
 * reference_mt.c - a deterministic moving-target component for the
 * bit-exact comparison of KORVAL_cheby.
 *
 * Loaded into the comparison process before libkorval, so that the
 * library's references to mt_cheby_set_pemo_conn and mt_eval_db_cheby bind
 * here.  The state depends only on the time, the target's length and the
 * request flag, so the comparison can predict every element.  Targets
 * starting with 'X' fail with status 5 and leave the state alone; targets
 * starting with 'C' raise the connection selector by one and targets
 * starting with 'R' raise the request flag by one, after a successful
 * evaluation, so that later calls see the values the component stored.
 */
#include <string.h>

#define ERROR_STATUS 5

static int *selector;          /* the adapter's selector, as last handed over */
static int seen_connection = -1;
static int seen_request = -1;
static double seen_seconds;
static int connection_calls;
static int evaluation_calls;
static int selected_first;     /* 1 when the selector came before the evaluation */
static int selection_pending;

void mt_cheby_set_pemo_conn(int *connection)
{
    selector = connection;
    seen_connection = *connection;
    ++connection_calls;
    selection_pending = 1;
}

void mt_eval_db_cheby(char *target, int *request, double *seconds, double *state, int *status)
{
    const double s = *seconds;
    const double n = (double)strlen(target);
    const double q = (double)*request;

    seen_request = *request;
    seen_seconds = s;
    ++evaluation_calls;
    selected_first = selection_pending;
    selection_pending = 0;
    if (target[0] == 'X') {
        *status = ERROR_STATUS;
        return;
    }
    state[0] = s * 1e-6;
    state[1] = n * q;
    state[2] = s * 2.5e-7 - n;
    state[3] = s * 1e-9;
    state[4] = -n;
    state[5] = q * 0.25;
    *status = 0;
    if (target[0] == 'C') {
        *selector = *selector + 1;
    }
    if (target[0] == 'R') {
        *request = *request + 1;
    }
}

/* What the last calls handed to the component, and how many calls it took. */
void korval_reference_mt_seen(int *connection, int *request, double *seconds,
                              int *connections, int *evaluations, int *in_order)
{
    *connection = seen_connection;
    *request = seen_request;
    *seconds = seen_seconds;
    *connections = connection_calls;
    *evaluations = evaluation_calls;
    *in_order = selected_first;
}
