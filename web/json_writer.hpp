#pragma once

// How every answer of more than one value crosses to the page: a JSON object
// whose members core_api.js and campaign_api.js read by name, so no value is
// read by its place and each name is written once, here on the C++ side.

#include "award/json_text.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace binding {

class JsonWriter {
public:
    JsonWriter& key(std::string_view name) {
        separate();
        award::appendJsonString(out_, name);
        out_ += ':';
        fresh_ = true;
        return *this;
    }
    JsonWriter& string(std::string_view text) {
        separate();
        award::appendJsonString(out_, text);
        return *this;
    }
    JsonWriter& number(std::int64_t value) {
        separate();
        out_ += std::to_string(value);
        return *this;
    }
    JsonWriter& flag(bool value) {
        separate();
        out_ += value ? "true" : "false";
        return *this;
    }
    JsonWriter& open(char bracket) {
        separate();
        out_ += bracket;
        fresh_ = true;
        return *this;
    }
    JsonWriter& close(char bracket) {
        out_ += bracket;
        fresh_ = false;
        return *this;
    }
    // A member for each (name, text) of `texts`.
    template <typename NamedTexts> JsonWriter& members(const NamedTexts& texts) {
        for (const auto& [name, value] : texts) {
            key(name).string(value);
        }
        return *this;
    }
    JsonWriter& strings(const std::vector<std::string>& texts) {
        open('[');
        for (const std::string& item : texts) {
            string(item);
        }
        return close(']');
    }
    std::string take() { return std::move(out_); }

private:
    // A comma before every value but the first of an array or object, and
    // none right after a key.
    void separate() {
        if (!fresh_) {
            out_ += ',';
        }
        fresh_ = false;
    }

    std::string out_;
    bool fresh_ = true;
};

} // namespace binding
