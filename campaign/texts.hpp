#pragma once

#include "campaign/book.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the front ends say about a campaign's book, in one home: the lines of
// the history, of what a command recorded and of the party, and the CSV's
// column names. The window, the page and the command line show these words.
namespace campaign::texts {

// The levels are class levels; a character's NEP is its level plus its
// "ajuste".
inline constexpr std::array<std::string_view, 12> csvColumns{
    "número",      "data",     "tipo",      "nota",     "personagem",   "ajuste",
    "nível antes", "XP ganho", "XP retido", "XP total", "nível depois", "desfeita"};
inline constexpr std::string_view yes = "sim";
inline constexpr std::string_view no = "não";

// A level as every front end shows it: "nível 5", or for a character with a
// level adjustment its class level and then its NEP, "nível 3 (NEP 5)".
// `effectiveLevel` is the NEP, the level the XP reaches.
std::string levelText(std::int64_t effectiveLevel, std::int64_t adjustment);
std::string levelText(const Character& character);
// The same without the word, as a table's level column reads: "5", "3 (NEP 5)".
std::string levelFigure(std::int64_t effectiveLevel, std::int64_t adjustment);

// What kind of entry, for people: "encontro", "prêmio", "custo de XP", …
std::string_view kindLabel(const Action& action);

// "Entrada 7, 2026-12-17: encontro (…)", the note after " — " when there is
// one, " [desfeita]" when an undo cancels it.
std::string entryTitle(const EntryEffect& effect);
// The same after the number and the date: "encontro (…) — nota".
std::string entryDescription(const EntryEffect& effect);

// What an entry did to one character, e.g.
// "Ana: +5000 XP, 1701 XP retidos (um nível por vez); total 5999 XP, sobe para o nível 3".
std::string changeLine(const Action& action, const Change& change);

// The title, then one line per character, indented by two spaces.
std::vector<std::string> entryLines(const EntryEffect& effect);

// What a command just recorded: "Registrada a entrada 7." and the entry's
// lines. `number` is an entry of `book`.
std::vector<std::string> recordedLines(const Book& book, std::int64_t number);
std::vector<std::string> recordedLines(const EntryEffect& effect);

// What a front end announces once an entry is recorded (the status line, a
// screen reader, the command line's output): who went up or down a level
// first ("Ana sobe para o nível 3. Cida desce para o nível 4."), when anyone
// did, then the recorded lines.
std::vector<std::string> announcementLines(const EntryEffect& effect);
// The same lines, one text, joined by newlines.
std::string announcement(const EntryEffect& effect);

// The first line of what a preview shows: nothing of it is recorded.
inline constexpr std::string_view previewHeading = "Prévia (nada foi registrado):";

// "falta 1 XP para o nível 4", "faltam 2475 XP para o nível 4 (NEP 6)": what
// a total still needs for the next level.
std::string missingForNextLevel(Xp xp, std::int64_t adjustment = 0);

// "1 entrada", "9 entradas": a count and a noun whose plural adds an "s".
std::string counted(std::int64_t count, std::string_view noun);

// One character of the party: "Ana: nível 3, 5999 XP, falta 1 XP para o nível 4",
// " (retirado da campanha)" after a retired one.
std::string characterLine(const Character& character);

} // namespace campaign::texts
