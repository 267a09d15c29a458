#include "ui/application_title.hpp"

#include <QCoreApplication>

namespace tallyforge {

namespace {

constexpr qsizetype maxTitleLength = 255;

// Cuts to the title's length limit without leaving half a surrogate pair.
void limitLength(QString& text) {
    if (text.size() > maxTitleLength) {
        text.truncate(text.at(maxTitleLength - 1).isHighSurrogate() ? maxTitleLength - 1
                                                                    : maxTitleLength);
    }
}

} // namespace

QString applicationTitle() {
    static const QString title = applicationTitleFromPath(QCoreApplication::applicationFilePath());
    return title;
}

QString applicationTitleFromPath(const QString& programPath) {
    QString name = programPath.mid(programPath.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype firstDot = name.indexOf(QLatin1Char('.'));
    if (firstDot >= 0) {
        name.truncate(firstDot);
    }
    limitLength(name);
    if (name.isEmpty()) {
        return name;
    }
    // The first character stays as it is; only the rest is lower-cased, which
    // can lengthen it (a dotted capital I becomes two code units), so the limit
    // is applied again afterwards.
    const qsizetype firstLength = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    QString title = name.left(firstLength) + name.mid(firstLength).toLower();
    limitLength(title);
    return title;
}

} // namespace tallyforge
