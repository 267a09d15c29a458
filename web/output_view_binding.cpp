// The view model of the page's output boxes: one textbox::OutputViewModel for
// each box the page shows, driven by output_view.js. The model decides what
// shows, where the caret goes and what a copy takes; the page measures its
// lines when the model asks (output_view_metrics.js), paints, and maps its
// events onto the calls below.

#include "textbox/output_box.hpp"
#include "textbox/output_view_metrics.hpp"
#include "textbox/output_view_model.hpp"
#include "textbox/selection_text.hpp"
#include "web/binding_answer.hpp"
#include "web/json_writer.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <emscripten/emscripten.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using binding::answerWith;
using binding::JsonWriter;
using binding::lineIndex;

// The page's measures, asked of the view registered under `key` in
// core_api.js. Every answer is in range whatever the page returns.
EM_JS(int, tallyforge_measure_whole_rows, (int key),
      { return tallyforgeMetrics(key).wholeRows(); });
EM_JS(int, tallyforge_measure_shown_rows, (int key),
      { return tallyforgeMetrics(key).shownRows(); });
EM_JS(int, tallyforge_measure_rows_of, (int key, double line),
      { return tallyforgeMetrics(key).rowsOf(line); });
EM_JS(double, tallyforge_measure_row_start, (int key, double line, int row),
      { return tallyforgeMetrics(key).rowStart(line, row); });
EM_JS(double, tallyforge_measure_caret_x, (int key, double line, int row, double column),
      { return tallyforgeMetrics(key).caretX(line, row, column); });
EM_JS(double, tallyforge_measure_column_at, (int key, double line, int row, double x),
      { return tallyforgeMetrics(key).columnAt(line, row, x); });

namespace {

class PageMetrics final : public textbox::OutputViewMetrics {
public:
    explicit PageMetrics(int key) : key_(key) {}

    int wholeRows() const override { return std::max(1, tallyforge_measure_whole_rows(key_)); }
    int shownRows() const override {
        return std::max(wholeRows(), tallyforge_measure_shown_rows(key_));
    }
    int rowsOf(std::int64_t line) const override {
        return std::max(1, tallyforge_measure_rows_of(key_, static_cast<double>(line)));
    }
    std::int64_t rowStart(std::int64_t line, int row) const override {
        return std::max<std::int64_t>(
            0, lineIndex(tallyforge_measure_row_start(key_, static_cast<double>(line), row)));
    }
    double caretX(std::int64_t line, int row, std::int64_t column) const override {
        return tallyforge_measure_caret_x(key_, static_cast<double>(line), row,
                                          static_cast<double>(column));
    }
    std::int64_t columnAt(std::int64_t line, int row, double x) const override {
        return std::max<std::int64_t>(
            0, lineIndex(tallyforge_measure_column_at(key_, static_cast<double>(line), row, x)));
    }

private:
    int key_;
};

// A box as the page views it: the page's measures and the model over them.
struct PageOutputView {
    explicit PageOutputView(int key) : metrics(key), model(metrics) {}

    PageMetrics metrics;
    textbox::OutputViewModel model;
};

// The most lines the page asks the text of in one call: a screen reader's
// line window, a copy made at once (10,000 lines) or a piece of a larger one
// (20,000, box_copy.js). A larger request is cut, or refused when cutting it
// would copy a wrong text, so that no call can make a text of gigabytes.
constexpr std::int64_t maxLinesAsked = 20'000;

// Lines [first, end) of the view, joined by '\n', the empty last line included.
std::string lineTexts(const textbox::OutputViewModel& model, double first, double end) {
    const std::int64_t from = std::max<std::int64_t>(0, lineIndex(first));
    const std::int64_t to = std::min({model.lineCount(), lineIndex(end), from + maxLinesAsked});
    std::string text;
    for (std::int64_t line = from; line < to; ++line) {
        if (line > from) {
            text += '\n';
        }
        text += model.lineText(line);
    }
    return text;
}

// The moves of the page's keys, by the names the browser gives them: alone
// (or with Shift) and with Ctrl.
struct KeyMoves {
    std::string_view key;
    textbox::OutputViewModel::Move plain;
    textbox::OutputViewModel::Move control;
};

std::optional<textbox::OutputViewModel::Move> moveOfKey(std::string_view key, bool control) {
    using Move = textbox::OutputViewModel::Move;
    static constexpr std::array<KeyMoves, 8> moves{{
        {"ArrowLeft", Move::left, Move::wordLeft},
        {"ArrowRight", Move::right, Move::wordRight},
        {"ArrowUp", Move::up, Move::up},
        {"ArrowDown", Move::down, Move::down},
        {"Home", Move::rowStart, Move::textStart},
        {"End", Move::rowEnd, Move::textEnd},
        {"PageUp", Move::pageUp, Move::pageUp},
        {"PageDown", Move::pageDown, Move::pageDown},
    }};
    const auto* found = std::find_if(moves.begin(), moves.end(),
                                     [key](const KeyMoves& entry) { return entry.key == key; });
    if (found == moves.end()) {
        return std::nullopt;
    }
    return control ? found->control : found->plain;
}

// The name core_api.js knows a copy decision by.
std::string_view copyKindName(textbox::OutputViewModel::CopyDecision::Kind kind) {
    using Kind = textbox::OutputViewModel::CopyDecision::Kind;
    switch (kind) {
    case Kind::nothing:
        return "nothing";
    case Kind::tooLarge:
        return "tooLarge";
    case Kind::text:
        return "text";
    }
    return "nothing";
}

textbox::TextPosition positionOf(double line, double column) {
    return {std::max<std::int64_t>(0, lineIndex(line)),
            std::max<std::int64_t>(0, lineIndex(column))};
}

} // namespace

extern "C" {

// `key` names the page's measures of this view (core_api.js).
EMSCRIPTEN_KEEPALIVE PageOutputView* tallyforge_output_view_model_new(int key) {
    return new PageOutputView(key);
}

// Shows a copy of `box`: a few hundred bytes, whatever its line count.
EMSCRIPTEN_KEEPALIVE void tallyforge_output_view_model_set_box(PageOutputView* view,
                                                               const textbox::OutputBox* box) {
    view->model.setBox(*box);
}

EMSCRIPTEN_KEEPALIVE void tallyforge_output_view_model_layout_changed(PageOutputView* view) {
    view->model.layoutChanged();
}

// What the page paints and tells a screen reader: {top, maxTop, lineCount,
// selection: {anchor, cursor} (each {line, column}), caretRow (-1 when the
// caret is not shown), reader: {first, last} (the screen reader's window),
// scrollBar: {value, maximum}}.
EMSCRIPTEN_KEEPALIVE const char* tallyforge_output_view_model_state(const PageOutputView* view) {
    const textbox::OutputViewModel& model = view->model;
    const textbox::TextSelection& selection = model.selection();
    const textbox::ReaderWindow reader = model.readerWindow();
    JsonWriter json;
    const auto position = [&json](std::string_view name, textbox::TextPosition at) {
        json.key(name).open('{').key("line").number(at.line);
        json.key("column").number(at.column).close('}');
    };
    json.open('{').key("top").number(model.topLine()).key("maxTop").number(model.maxTopLine());
    json.key("lineCount").number(model.lineCount()).key("selection").open('{');
    position("anchor", selection.anchor);
    position("cursor", selection.cursor);
    json.close('}').key("caretRow").number(model.viewRowOf(selection.cursor).value_or(-1));
    json.key("reader").open('{').key("first").number(reader.first);
    json.key("last").number(reader.last).close('}');
    json.key("scrollBar").open('{').key("value").number(model.scrollBarValue());
    json.key("maximum").number(model.scrollBarMaximum()).close('}');
    return answerWith(json.close('}').take());
}

// The lines to paint, top first: [{line, firstRow, text}].
EMSCRIPTEN_KEEPALIVE const char* tallyforge_output_view_model_shown(const PageOutputView* view) {
    JsonWriter json;
    json.open('[');
    for (const auto& shown : view->model.shownLines()) {
        json.open('{').key("line").number(shown.line).key("firstRow").number(shown.firstRow);
        json.key("text").string(view->model.lineText(shown.line)).close('}');
    }
    return answerWith(json.close(']').take());
}

EMSCRIPTEN_KEEPALIVE const char* tallyforge_output_view_model_line_texts(const PageOutputView* view,
                                                                         double first, double end) {
    return answerWith(lineTexts(view->model, first, end));
}

// A key pressed in the box; false when it is not one of the box's.
EMSCRIPTEN_KEEPALIVE bool tallyforge_output_view_model_key(PageOutputView* view,
                                                           const binding::TextRef* key,
                                                           bool control, bool shift) {
    const std::string name = binding::text(*key);
    if (control && (name == "a" || name == "A")) {
        view->model.selectAll();
        return true;
    }
    const auto move = moveOfKey(name, control);
    if (move) {
        view->model.move(*move, shift);
    }
    return move.has_value();
}

EMSCRIPTEN_KEEPALIVE void tallyforge_output_view_model_select_all(PageOutputView* view) {
    view->model.selectAll();
}

EMSCRIPTEN_KEEPALIVE void tallyforge_output_view_model_press(PageOutputView* view, int row,
                                                             double x, bool extend) {
    view->model.press(row, x, extend);
}

EMSCRIPTEN_KEEPALIVE void tallyforge_output_view_model_drag_to(PageOutputView* view, int row,
                                                               double x) {
    view->model.dragTo(row, x);
}

EMSCRIPTEN_KEEPALIVE void tallyforge_output_view_model_select_word_at(PageOutputView* view, int row,
                                                                      double x) {
    view->model.selectWordAt(row, x);
}

EMSCRIPTEN_KEEPALIVE void tallyforge_output_view_model_auto_scroll(PageOutputView* view,
                                                                   int direction, double x) {
    view->model.autoScroll(direction < 0 ? -1 : 1, x);
}

EMSCRIPTEN_KEEPALIVE void tallyforge_output_view_model_set_top_line(PageOutputView* view,
                                                                    double line) {
    view->model.setTopLine(std::max<std::int64_t>(0, lineIndex(line)));
}

EMSCRIPTEN_KEEPALIVE void tallyforge_output_view_model_scroll_page(PageOutputView* view,
                                                                   int direction) {
    view->model.scrollPage(direction < 0 ? -1 : 1);
}

EMSCRIPTEN_KEEPALIVE void tallyforge_output_view_model_scroll_lines(PageOutputView* view,
                                                                    double lines) {
    // Clamped to a page by the model; here only to what an int64 holds.
    view->model.scrollLines(static_cast<std::int64_t>(std::clamp(lines, -0x1p62, 0x1p62)));
}

EMSCRIPTEN_KEEPALIVE void tallyforge_output_view_model_wheel(PageOutputView* view, double lines) {
    view->model.wheel(std::clamp(lines, -0x1p31, 0x1p31));
}

EMSCRIPTEN_KEEPALIVE void tallyforge_output_view_model_scroll_bar_moved(PageOutputView* view,
                                                                        int value) {
    view->model.scrollBarMoved(value);
}

EMSCRIPTEN_KEEPALIVE void tallyforge_output_view_model_set_selection(PageOutputView* view,
                                                                     double anchorLine,
                                                                     double anchorColumn,
                                                                     double cursorLine,
                                                                     double cursorColumn) {
    view->model.setSelection(
        {positionOf(anchorLine, anchorColumn), positionOf(cursorLine, cursorColumn)});
}

// What copying the selection does: {kind: "nothing", "tooLarge" (for
// `maxLines`) or "text", lineCount}.
EMSCRIPTEN_KEEPALIVE const char*
tallyforge_output_view_model_copy_decision(const PageOutputView* view, double maxLines) {
    const auto decision = view->model.copyDecision(lineIndex(maxLines));
    JsonWriter json;
    json.open('{').key("kind").string(copyKindName(decision.kind));
    return answerWith(json.key("lineCount").number(decision.lineCount).close('}').take());
}

// The text of the part of a selection from one place to another; a copy made
// in pieces asks for it a stretch of lines at a time. Null when it could not
// be made; the answer is then the error's text.
EMSCRIPTEN_KEEPALIVE const char*
tallyforge_output_view_model_text_of(const PageOutputView* view, double beginLine,
                                     double beginColumn, double endLine, double endColumn) {
    const textbox::TextSelection part{positionOf(beginLine, beginColumn),
                                      positionOf(endLine, endColumn)};
    if (part.end().line - part.begin().line > maxLinesAsked) {
        return answerWith({});
    }
    return binding::answerOrNull([&] { return textbox::selectionText(view->model.box(), part); });
}

} // extern "C"
