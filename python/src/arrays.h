// Element-wise loops of the extension: a C operation applied to n records
// laid out one after another in C-contiguous arrays, with the GIL released.
//
// A kind names one record's shape and element type.  The Python layer has
// broadcast every argument to the common leading shape and made it a
// contiguous (n, ...) array of the kind's element type before it calls in.
#ifndef KORVAL_PYTHON_ARRAYS_H
#define KORVAL_PYTHON_ARRAYS_H

#include <array>
#include <cstddef>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "korval_special_public.h"

namespace korval_python {

namespace py = pybind11;

template <class Record, class Element, std::size_t... Core> struct Kind {
    using record = Record;
    using element = Element;
    static constexpr std::size_t size = (Core * ... * 1);
    static constexpr std::array<py::ssize_t, sizeof...(Core)> core = {static_cast<py::ssize_t>(Core)...};
    static_assert(sizeof(Record) == size * sizeof(Element), "a record is its elements, in order");
};

using Scalar = Kind<double, double>;
using Flag = Kind<int, int>;
using Vector = Kind<KORVAL_VECTOR, double, 3>;
using Floats = Kind<std::array<float, 3>, float, 3>;
using Matrix = Kind<KORVAL_MATRIX, double, 3, 3>;
using Quaternion = Kind<KORVAL_QUAT, double, 4>;
using Orbit = Kind<KORVAL_ORBIT_MODEL, double, 21>;

template <class... K> struct In {};
template <class... K> struct Out {};

template <class K> using array_of = py::array_t<typename K::element, py::array::c_style | py::array::forcecast>;

// The records of an output start as quiet NaNs (0 for integers), which is
// what an element that the operation leaves unwritten reads as.
template <class K> typename K::record blank()
{
    typename K::element e[K::size];
    for (auto &x : e) {
        x = std::numeric_limits<typename K::element>::has_quiet_NaN
                ? std::numeric_limits<typename K::element>::quiet_NaN()
                : typename K::element{};
    }
    typename K::record r;
    std::memcpy(&r, e, sizeof r);
    return r;
}

template <class K> py::ssize_t rows_of(const array_of<K> &a, const char *name, std::size_t index)
{
    const py::ssize_t core_dims = static_cast<py::ssize_t>(K::core.size());
    bool ok = a.ndim() == core_dims + 1;
    for (py::ssize_t d = 0; ok && d < core_dims; ++d) {
        ok = a.shape(d + 1) == K::core[static_cast<std::size_t>(d)];
    }
    if (!ok) {
        throw py::value_error(std::string(name) + ": argument " + std::to_string(index + 1) +
                              " is not a stack of records of the expected shape");
    }
    return a.shape(0);
}

template <class K> array_of<K> make_output(py::ssize_t n)
{
    std::array<py::ssize_t, K::core.size() + 1> shape{};
    shape[0] = n;
    for (std::size_t d = 0; d < K::core.size(); ++d) {
        shape[d + 1] = K::core[d];
    }
    return array_of<K>(shape);
}

template <class K> typename K::record load(const typename K::element *base, py::ssize_t i)
{
    typename K::record r;
    std::memcpy(&r, base + static_cast<std::size_t>(i) * K::size, sizeof r);
    return r;
}

template <class K> void store(typename K::element *base, py::ssize_t i, const typename K::record &r)
{
    std::memcpy(base + static_cast<std::size_t>(i) * K::size, &r, sizeof r);
}

// The loop: record i of every input, through fn, into record i of every
// output.  Nothing here touches Python objects, so the GIL is released.
template <class... I, class... O, class F, std::size_t... II, std::size_t... OI>
py::tuple run(F fn, In<I...>, Out<O...>, const std::tuple<const typename I::element *...> &in_data, py::ssize_t n,
              std::index_sequence<II...>, std::index_sequence<OI...>)
{
    std::tuple<array_of<O>...> outs{make_output<O>(n)...};
    const std::tuple<typename O::element *...> out_data{std::get<OI>(outs).mutable_data()...};
    {
        py::gil_scoped_release unlocked;
        for (py::ssize_t i = 0; i < n; ++i) {
            const std::tuple<typename I::record...> a{load<I>(std::get<II>(in_data), i)...};
            std::tuple<typename O::record...> r{blank<O>()...};
            fn(std::get<II>(a)..., &std::get<OI>(r)...);
            (store<O>(std::get<OI>(out_data), i, std::get<OI>(r)), ...);
        }
    }
    return py::make_tuple(std::get<OI>(outs)...);
}

template <class... I, class... O, class F, std::size_t... II>
py::tuple apply(const char *name, F fn, In<I...> in, Out<O...> out, std::index_sequence<II...> in_index,
                const array_of<I> &...ins)
{
    const std::array<py::ssize_t, sizeof...(I)> rows{rows_of<I>(ins, name, II)...};
    const py::ssize_t n = rows[0];
    for (const py::ssize_t r : rows) {
        if (r != n) {
            throw py::value_error(std::string(name) + ": the arguments hold different numbers of records");
        }
    }
    return run(fn, in, out, std::tuple<const typename I::element *...>{ins.data()...}, n, in_index,
               std::index_sequence_for<O...>{});
}

// Defines the kernel `name` on m: fn(const in_record &..., out_record *...)
// over stacks of records, returning a tuple of output stacks.  An operation
// without inputs takes the number of records to make.
template <class... I, class... O, class F> void def_kernel(py::module_ &m, const char *name, In<I...> in, Out<O...> out, F fn)
{
    if constexpr (sizeof...(I) == 0) {
        m.def(name, [name, fn, in, out](py::ssize_t n) {
            if (n < 0) {
                throw py::value_error(std::string(name) + ": a negative number of records");
            }
            return run(fn, in, out, std::tuple<>{}, n, std::index_sequence<>{}, std::index_sequence_for<O...>{});
        });
    } else {
        m.def(name, [name, fn, in, out](const array_of<I> &...ins) {
            return apply(name, fn, in, out, std::index_sequence_for<I...>{}, ins...);
        });
    }
}

// text, refused when it holds a NUL: the C and C++ code behind the package
// reads a string only up to its first NUL, so "SUN\0X" would be taken as
// "SUN" and a path would name another file.  what names the argument.
inline const std::string &whole_text(const std::string &text, const std::string &what)
{
    if (text.find('\0') != std::string::npos) {
        throw py::value_error(what + " holds a NUL character");
    }
    return text;
}

// Defines the kernel `name` of an operation that also takes one text, the
// argument text_name: fn(const char *text, const in_record &...,
// out_record *...) over stacks of records, the text passed after the stacks.
template <class... I, class... O, class F>
void def_text_kernel(py::module_ &m, const char *name, const char *text_name, In<I...> in, Out<O...> out, F fn)
{
    m.def(name, [name, text_name, fn, in, out](const array_of<I> &...ins, const std::string &text) {
        const char *c_text = whole_text(text, std::string(name) + ": " + text_name).c_str();
        return apply(
            name, [fn, c_text](const typename I::record &...records, typename O::record *...results) {
                fn(c_text, records..., results...);
            },
            in, out, std::index_sequence_for<I...>{}, ins...);
    });
}

} // namespace korval_python

#endif
