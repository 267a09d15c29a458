#include "ui/announcer.hpp"

#include "award/result_summary.hpp"

#include <QAccessible>
#include <QAccessibleWidget>

namespace tallyforge {

namespace {

// Qt 6.4 has no announcement event; a screen reader speaks a notification
// when it is shown, so the status line is one, and "shown" again per text.
// Its role is fixed: a screen reader keeps the role it first read.
class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name) {
            return static_cast<const QLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(type);
    }
};

QAccessibleInterface* announcerFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("tallyforge::Announcer")) {
        if (auto* announcer = qobject_cast<Announcer*>(object)) {
            return new AnnouncerAccessible(announcer);
        }
    }
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget* parent, Placement placement) : QLabel(parent), placement_(placement) {
    install();
    setObjectName(QStringLiteral("Announcer"));
    // What a screen reader hears is the text; the name serves tools and tests.
    setAccessibleName(QStringLiteral("Avisos"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    // Shown with its first text: an empty notification shown with its window
    // would be spoken as one.
    hide();
}

void Announcer::install() {
    static const bool installed = [] {
        QAccessible::installFactory(&announcerFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void Announcer::announce(const QString& text) {
    setText(text);
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    if (placement_ == Placement::statusLine && isHidden()) {
        show(); // which tells assistive technology itself
        return;
    }
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void announceResult(Announcer& announcer, const textbox::OutputBox& box) {
    const std::string summary = award::resultSummary(box);
    if (!summary.empty()) {
        announcer.announce(QString::fromStdString(summary));
    }
}

} // namespace tallyforge
