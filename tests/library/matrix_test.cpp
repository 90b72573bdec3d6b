// Matrix algebra: transposition and products, the transpose flags,
// cleaning of products, and the two rotations of a vector.
#include "test_util.h"

namespace {

using namespace korval_test;

// The library takes the transpose flags by address, so they need objects to point to.
const int no = 0;
const int yes = 1;

TEST(TransposeMatrix, SwapsRowsAndColumns)
{
    // In-place use is in in_place_test.cpp, as for every operation.
    const KORVAL_MATRIX a = rows(vec(1, 2, 3), vec(4, 5, 6), vec(7, 8, 9));
    const KORVAL_MATRIX at = rows(vec(1, 4, 7), vec(2, 5, 8), vec(3, 6, 9));
    // Filled with NaN so that an element left unwritten cannot pass the comparison.
    KORVAL_MATRIX out = filled(nan_value);
    KORVAL_transpose_matrix(&a, &out);
    EXPECT_TRUE(same_bits(out, at));
}

TEST(UnitAndCopyMatrix, WriteAllNineElements)
{
    KORVAL_MATRIX u = filled(nan_value);
    KORVAL_unit_matrix(&u);
    EXPECT_TRUE(same_bits(u, identity()));
    // Values that cleaning would change (-0.0, 1e-300), and a NaN, which shows that the comparison
    // works on bits: with == it would not equal itself.
    const KORVAL_MATRIX src = rows(vec(-0.0, 1e-300, nan_value), vec(1, 2, 3), vec(4, 5, 6));
    KORVAL_copy_matrix(&src, &u);
    EXPECT_TRUE(same_bits(u, src));  // copies are not cleaned
}

TEST(CleanMatrix, StrictBoundsOnEveryElement)
{
    // The bound is strict: 1e-16 of either sign stays, 9.9e-17 becomes zero. A negative zero or
    // tiny negative turns into positive zero, and a NaN is kept, since it does not compare as
    // smaller than the bound.
    KORVAL_MATRIX m = rows(vec(1e-16, -1e-16, 9.9e-17), vec(-0.0, nan_value, -9.9e-17), vec(5e-17, 1, -1));
    KORVAL_clean_matrix(&m);
    EXPECT_TRUE(same_bits(m, rows(vec(1e-16, -1e-16, 0), vec(0, nan_value, 0), vec(0, 1, -1))));
}

TEST(MatrixMultiply, TransposeFlagsSelectAnyNonZeroValue)
{
    const KORVAL_MATRIX m = attitude(10, 20, 30);
    const KORVAL_MATRIX n = attitude(-40, 50, 60);
    KORVAL_MATRIX mt;
    KORVAL_transpose_matrix(&m, &mt);

    // Both paths give the same bits for the same effective factors.
    KORVAL_MATRIX expected;
    // The reference transposes the factor beforehand and multiplies without flags; the flagged
    // calls must match it bit for bit, so they have to add the terms in the same order.
    KORVAL_matrix_multiply(&mt, &no, &n, &no, &expected);
    for (const int flag : {1, 7, -1}) {
        KORVAL_MATRIX out;
        KORVAL_matrix_multiply(&m, &flag, &n, &no, &out);
        EXPECT_TRUE(same_bits(out, expected)) << flag;
    }

    KORVAL_MATRIX nt;
    KORVAL_transpose_matrix(&n, &nt);
    KORVAL_MATRIX both;
    KORVAL_MATRIX plain;
    // Each flag acts on its own factor and does not swap them: undoing both transpositions gives m
    // times n, not n times m.
    KORVAL_matrix_multiply(&mt, &yes, &nt, &yes, &both);
    KORVAL_matrix_multiply(&m, &no, &n, &no, &plain);
    EXPECT_TRUE(same_bits(both, plain));
}

TEST(MatrixMultiply, OutputMayBeEitherFactor)
{
    const KORVAL_MATRIX m0 = attitude(10, 20, 30);
    const KORVAL_MATRIX n0 = attitude(-40, 50, 60);
    KORVAL_MATRIX expected;
    KORVAL_matrix_multiply(&m0, &yes, &n0, &no, &expected);

    KORVAL_MATRIX m = m0;
    // The output is also a factor, so a result element written too early would be read back as
    // input for a later one.
    KORVAL_matrix_multiply(&m, &yes, &n0, &no, &m);
    EXPECT_TRUE(same_bits(m, expected));

    KORVAL_MATRIX n = n0;
    KORVAL_matrix_multiply(&m0, &yes, &n, &no, &n);
    EXPECT_TRUE(same_bits(n, expected));

    // Repeated without a transpose flag, because the flag selects a different path through the
    // multiplication.
    KORVAL_matrix_multiply(&m0, &no, &n0, &no, &expected);
    n = n0;
    KORVAL_matrix_multiply(&m0, &no, &n, &no, &n);
    EXPECT_TRUE(same_bits(n, expected));
}

TEST(MatrixMultiply, OneRecordAsBothFactorsAndOutput)
{
    const KORVAL_MATRIX m0 = attitude(10, 20, 30);
    for (const int ta : {0, 1}) {
        for (const int tb : {0, 1}) {
            KORVAL_MATRIX square;
            KORVAL_matrix_multiply(&m0, &ta, &m0, &tb, &square);
            // A fresh copy for each pair of flags, since the call overwrites both factors with the
            // product.
            KORVAL_MATRIX m = m0;
            KORVAL_matrix_multiply(&m, &ta, &m, &tb, &m);
            EXPECT_TRUE(same_bits(m, square)) << ta << tb;
        }
    }
}

TEST(MatrixMultiply, SumsInOrderAndCleans)
{
    // Row (1e17, 1, -1e17) times column (1, 1, 1): (1e17 + 1) - 1e17 = 0.
    const KORVAL_MATRIX a = rows(vec(1e17, 1, -1e17), vec(0, 1, 0), vec(0, 0, 1));
    const KORVAL_MATRIX ones = rows(vec(1, 0, 0), vec(1, 1, 0), vec(1, 0, 1));
    KORVAL_MATRIX out;
    KORVAL_matrix_multiply(&a, &no, &ones, &no, &out);
    // Doubles near 1e17 are 16 apart, so adding 1 first loses it. Summing the two large terms
    // first would give 1 instead, which makes the order of the additions part of what is tested.
    EXPECT_TRUE(same_bits(out.mtx[0][0], 0.0));

    // An element of exactly 1e-16 survives the cleaning, 5e-17 does not.
    const KORVAL_MATRIX small = rows(vec(1e-16, 5e-17, 1), vec(0, 1, -5e-17), vec(-1e-16, 0, 1));
    // Multiplying by the identity leaves the elements as they are, so a difference between input
    // and output comes from the cleaning alone.
    const KORVAL_MATRIX id = identity();
    KORVAL_matrix_multiply(&id, &no, &small, &no, &out);
    EXPECT_TRUE(same_bits(out, rows(vec(1e-16, 0, 1), vec(0, 1, 0), vec(-1e-16, 0, 1))));
}

TEST(MatrixMultiply, RotationTimesItsTransposeHasExactZerosOffTheDiagonal)
{
    const double angles[][3] = {{10, 20, 30}, {123.4, 56.7, -89.1}, {359, 1, 181}};
    for (const auto &r : angles) {
        const KORVAL_MATRIX m = attitude(r[0], r[1], r[2]);
        KORVAL_MATRIX p;
        KORVAL_matrix_multiply(&m, &no, &m, &yes, &p);
        // The transpose of a rotation is its inverse, so the product is the identity to rounding.
        // The diagonal gets a tolerance.
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                if (i == j) {
                    EXPECT_NEAR(p.mtx[i][j], 1.0, 1e-15);
                } else if (std::fabs(p.mtx[i][j]) < 1e-16) {
                    // Cleaning leaves residues of 1e-16 and more, such as 1.1e-16, as they are;
                    // what falls below that bound must have become an exact positive zero.
                    EXPECT_TRUE(same_bits(p.mtx[i][j], 0.0));
                }
            }
        }
    }
}

TEST(RotateVector, ByTheMatrixEqualsByTheTransposeOfItsTranspose)
{
    const KORVAL_MATRIX a = attitude(33, 44, 55);
    KORVAL_MATRIX at;
    KORVAL_transpose_matrix(&a, &at);
    const KORVAL_VECTOR v = unit(200, -30);
    KORVAL_VECTOR av;
    KORVAL_VECTOR va;
    KORVAL_rotate_vector_by_matrix(&a, &v, &av);
    // The arguments come in the other order here, vector before matrix. Applying the transpose of
    // at is the same as applying a, and the terms must be added in the same order to give equal
    // bits.
    KORVAL_rotate_by_transp_matrix(&v, &at, &va);
    EXPECT_TRUE(same_bits(av, va));

    // Rotating back recovers v to rounding.
    KORVAL_VECTOR back;
    // This undoes the first rotation only because a is orthonormal; for a general matrix the
    // transpose is not the inverse.
    KORVAL_rotate_by_transp_matrix(&av, &a, &back);
    EXPECT_TRUE(near(back, v, 4e-16));
}

TEST(RotateVector, PicksRowsAndColumnsAndCleans)
{
    // Not a rotation: neither operation depends on orthonormal rows, and distinct elements show
    // which ones were picked. The 1e-17 lies in both the last row and the last column, so each
    // result has one element to clean.
    const KORVAL_MATRIX a = rows(vec(1, 2, 3), vec(4, 5, 6), vec(7, 8, 1e-17));
    const KORVAL_VECTOR z = vec(0, 0, 1);
    KORVAL_VECTOR out;
    KORVAL_rotate_vector_by_matrix(&a, &z, &out);
    EXPECT_TRUE(same_bits(out, vec(3, 6, 0)));  // column 2, cleaned
    KORVAL_rotate_by_transp_matrix(&z, &a, &out);
    EXPECT_TRUE(same_bits(out, vec(7, 8, 0)));  // row 2, cleaned
}

}  // namespace
