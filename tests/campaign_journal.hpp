/*
 * Builds a list of campaign entries through chained calls: the methods named for a kind of entry
 * wrap their arguments in an action and pass it to add(), which stores it and returns the builder.
 * Undo targets are the numbers given out by add(), so the order of calls matters. No campaign rule
 * is checked here, which lets tests build journals that a replay refuses.
 */
#pragma once

#include "campaign/journal.hpp"

#include <string>
#include <utility>
#include <vector>

// Journals written in a line each: entries are numbered as they are added and
// dated one day.
class JournalBuilder {
public:
    JournalBuilder& add(campaign::Action action, std::string note = "") {
        // The size is read before the entry goes in, so the first one gets number 1.
        entries_.push_back({.number = static_cast<std::int64_t>(entries_.size() + 1),
                            .date = date_,
                            .note = std::move(note),
                            .action = std::move(action)});
        return *this;
    }
    // The entries added from here on are dated `date`.
    JournalBuilder& on(std::string date) {
        date_ = std::move(date);
        return *this;
    }
    JournalBuilder& join(std::string name, campaign::Xp xp = 0) {
        return add(campaign::Join{.name = std::move(name), .xp = xp});
    }
    JournalBuilder& retire(std::string name) {
        return add(campaign::Retire{.name = std::move(name)});
    }
    JournalBuilder& story(std::vector<std::string> names, campaign::Xp xp) {
        return add(campaign::StoryAward{.names = std::move(names), .xp = xp});
    }
    JournalBuilder& cost(std::string name, campaign::Xp xp) {
        return add(campaign::XpCost{.name = std::move(name), .xp = xp});
    }
    JournalBuilder& loss(std::string name) {
        return add(campaign::LevelLoss{.name = std::move(name)});
    }
    JournalBuilder& undo(std::int64_t target) { return add(campaign::Undo{.target = target}); }
    JournalBuilder& fight(std::vector<award::FoeRow> foes, std::vector<std::string> present,
                          std::int64_t divisor, std::int64_t multiplier = 1) {
        return add(campaign::EncounterAward{.foes = std::move(foes),
                                            .present = std::move(present),
                                            .allies = 0,
                                            .divisor = divisor,
                                            .multiplier = multiplier});
    }

    // The reference lives as long as the builder; after a chain on a temporary, use it within the
    // same statement.
    const std::vector<campaign::Entry>& entries() const { return entries_; }
    // Copies the entries, so a whole chain can initialise or be returned as a vector that outlives
    // the builder.
    operator std::vector<campaign::Entry>() const { return entries_; } // NOLINT

private:
    std::vector<campaign::Entry> entries_;
    std::string date_ = "2026-12-17";
};
