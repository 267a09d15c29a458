#include "ui/announcer.hpp"

#include "award/result_summary.hpp"

#include <QAccessible>
#include <QAccessibleWidget>

namespace tallyforge {

namespace {

// Qt 6.4 has no announcement event; a screen reader speaks a notification
// when it is shown, so the status line is one, and "shown" again per text.
// Empty, as a window opens, it is a plain label that says nothing.
class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        return static_cast<const QLabel*>(widget())->text().isEmpty() ? QAccessible::StaticText
                                                                      : QAccessible::Notification;
    }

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

Announcer::Announcer(QWidget* parent) : QLabel(parent) {
    install();
    setObjectName(QStringLiteral("Announcer"));
    // What a screen reader hears is the text; the name serves tools and tests.
    setAccessibleName(QStringLiteral("Avisos"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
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
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void announceResult(Announcer& announcer, const award::OutputBox& box) {
    const std::string summary = award::resultSummary(box);
    if (!summary.empty()) {
        announcer.announce(QString::fromStdString(summary));
    }
}

} // namespace tallyforge
