// Rows of joins, retirements, story awards and undos only, in a plain form,
// until the core's own codec is linked in its place.
#include "award/errors.hpp"
#include "storage/entry_body.hpp"

#include <sstream>
#include <vector>

namespace storage {

namespace {

constexpr char separator = '\x1f';

std::vector<std::string> fields(std::string_view body) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream{std::string(body)};
    // Two separators in a row give an empty part, so an empty note keeps its place and the parts
    // after it keep their indexes.
    while (std::getline(stream, part, separator)) {
        parts.push_back(part);
    }
    return parts;
}

} // namespace

std::string entryBody(const campaign::Entry& entry) {
    // The variant's index is the type tag, so the order of the alternatives is part of the stored
    // form: moving one would change what existing rows mean to the switch in entryFromBody. A
    // retirement of "Ana" has the parts 1, date, note, Ana.
    std::string body = std::to_string(entry.action.index());
    const auto add = [&body](const std::string& text) {
        body.append(1, separator).append(text);
    };
    add(entry.date);
    add(entry.note);
    if (const auto* join = std::get_if<campaign::Join>(&entry.action)) {
        add(join->name);
        add(std::to_string(join->xp));
    } else if (const auto* retire = std::get_if<campaign::Retire>(&entry.action)) {
        add(retire->name);
    } else if (const auto* story = std::get_if<campaign::StoryAward>(&entry.action)) {
        add(std::to_string(story->xp));
        // The names go last because their count is not written; the reader takes all that follows
        // the xp.
        for (const std::string& name : story->names) {
            add(name);
        }
    } else if (const auto* undo = std::get_if<campaign::Undo>(&entry.action)) {
        add(std::to_string(undo->target));
    }
    return body;
}

campaign::Entry entryFromBody(std::int64_t number, std::string_view body) {
    const std::vector<std::string> parts = fields(body);
    // Tag, date and note open every body; what belongs to one kind starts at index 3.
    if (parts.size() < 3) {
        throw award::Exception("corpo ilegível");
    }
    // The empty Join only fills the place: the switch replaces the action or throws.
    campaign::Entry entry{number, parts[1], parts[2], campaign::Join{}};
    switch (std::stoi(parts[0])) {
    case 0:
        // A join cut short makes at() throw std::out_of_range, and an xp that is not a number
        // makes stoll throw std::invalid_argument; neither is caught here.
        entry.action = campaign::Join{parts.at(3), std::stoll(parts.at(4))};
        break;
    case 1:
        entry.action = campaign::Retire{parts.at(3)};
        break;
    case 3:
        entry.action =
            campaign::StoryAward{{parts.begin() + 4, parts.end()}, std::stoll(parts.at(3))};
        break;
    case 6:
        entry.action = campaign::Undo{std::stoll(parts.at(3))};
        break;
    default:
        throw award::Exception("tipo desconhecido");
    }
    return entry;
}

} // namespace storage
