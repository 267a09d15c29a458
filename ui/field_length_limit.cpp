#include "ui/field_length_limit.hpp"

#include <QLocale>

namespace tallyforge {

QValidator::State FieldLengthLimit::validate(QString& input, int& /*position*/) const {
    return input.size() <= maxFieldLength ? Acceptable : Invalid;
}

QString fieldTooLongText() {
    const QLocale portuguese(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("O texto não foi inserido: cada campo aceita até %1 caracteres. O campo "
                          "ficou como estava.")
        .arg(portuguese.toString(static_cast<qlonglong>(FieldLengthLimit::maxFieldLength)));
}

} // namespace tallyforge
