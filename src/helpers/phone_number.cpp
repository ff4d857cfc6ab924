#include "helpers/phone_number.h"

namespace tavrin {

QString composePhoneNumber(const std::optional<QString>& dialCode, const QString& national) {
    const QString number = national.trimmed();
    if (number.isEmpty()) return {};
    QString dialDigits = dialCode.value_or(kDefaultDialDigits);
    if (const qsizetype plus = dialDigits.indexOf(QLatin1Char('+')); plus >= 0)
        dialDigits.remove(plus, 1);
    return dialDigits + number;
}

} // namespace tavrin
