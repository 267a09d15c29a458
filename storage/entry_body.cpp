#include "storage/entry_body.hpp"

#include "campaign/entry_json.hpp"

namespace storage {

std::string entryBody(const campaign::Entry& entry) {
    return campaign::entryToJson(entry);
}

campaign::Entry entryFromBody(std::int64_t number, std::string_view body,
                              campaign::json::Parser& parser) {
    return campaign::entryFromJson(number, body, parser);
}

} // namespace storage
