#pragma once

#include <gtest/gtest.h>
#include <ostream>
#include <string>

// Names each row of a parameterised test after its `name` field.
struct ParamName {
    template <class Row> std::string operator()(const testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};

// A failing row prints its name ("GetParam() = pageEachSide") rather than its
// bytes. The test files keep their rows in an unnamed namespace, which is
// this one in each of them, so GoogleTest finds it beside the row; being
// constrained, it is chosen over GoogleTest's own byte dump.
namespace {

template <class Row>
requires requires(const Row& row, std::ostream& out) {
    out << row.name;
}
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

} // namespace
