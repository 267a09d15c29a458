#include "ui/form_preview.hpp"

#include "campaign/texts.hpp"
#include "campaign/view_texts.hpp"
#include "ui/announcer.hpp"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tallyforge {

namespace {

QString fromCore(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Lines the area keeps in sight: an entry's title and a party of five; a
// larger party scrolls within it, so the form keeps its size as it changes.
constexpr int linesShown = 6;
// How long the form must rest before its preview is said: a pause in typing,
// not every keystroke.
constexpr int settleMs = 700;

} // namespace

FormPreview::FormPreview(QWidget* parent)
    : QWidget(parent), subject_(new QLabel(this)), lines_(new QPlainTextEdit(this)),
      announcer_(new Announcer(this, Announcer::Placement::unseen)) {
    setObjectName(QStringLiteral("FormPreview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    subject_->setObjectName(QStringLiteral("SubjectLabel"));
    subject_->setWordWrap(true);
    subject_->setTextFormat(Qt::PlainText);
    subject_->hide();
    layout->addWidget(subject_);
    lines_->setObjectName(QStringLiteral("PreviewArea"));
    lines_->setAccessibleName(fromCore(campaign::view_texts::previewName));
    lines_->setReadOnly(true);
    // Reached by Tab to be read again; Tab goes on to the buttons.
    lines_->setTabChangesFocus(true);
    lines_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    lines_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    lines_->setFixedHeight(linesShown * lines_->fontMetrics().lineSpacing() +
                           2 * static_cast<int>(lines_->document()->documentMargin()) +
                           2 * lines_->frameWidth());
    auto* heading = new QLabel(fromCore(campaign::texts::previewHeading), this);
    heading->setObjectName(QStringLiteral("PreviewAreaLabel"));
    heading->setBuddy(lines_);
    layout->addWidget(heading);
    layout->addWidget(lines_);
    announcer_->setObjectName(QStringLiteral("PreviewAnnouncer"));
    settle_.setSingleShot(true);
    settle_.setInterval(settleMs);
    connect(&settle_, &QTimer::timeout, this, [this] { sayIfSettled(); });
}

void FormPreview::showPreview(const campaign::Preview& preview, const QString& subject) {
    subject_->setText(subject);
    subject_->setVisible(!subject.isEmpty());
    QString shown;
    for (const std::string& line : preview.lines) {
        shown +=
            (shown.isEmpty() ? QString() : QStringLiteral("\n")) + QString::fromStdString(line);
    }
    refused_ = preview.refused();
    if (shown != lines_->toPlainText()) {
        lines_->setPlainText(shown);
    }
    // A form that opens refused (a name still to type) is not worth
    // saying: the field with the focus says what is missing.
    if (first_ && refused_) {
        said_ = text();
    }
    first_ = false;
    settle_.start();
}

QString FormPreview::text() const {
    const QString subject = subject_->text();
    return subject.isEmpty() ? lines_->toPlainText()
                             : subject + QStringLiteral("\n") + lines_->toPlainText();
}

void FormPreview::sayIfSettled() {
    const QString now = text();
    if (now != said_) {
        said_ = now;
        announcer_->announce(fromCore(campaign::view_texts::previewName) + QStringLiteral(": ") +
                             now);
    }
}

} // namespace tallyforge
