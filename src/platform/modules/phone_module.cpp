// The phone number module: libphonenumber reads what staff type into the phone number field,
// loaded with the first number read. The library brings protobuf, ICU and Abseil, which the
// program does not map at start.
#include "platform/module_loader.h"
#include "platform/phone_module_api.h"

#include <phonenumbers/phonenumberutil.h>

#include <string>

namespace tavrin {

namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

bool parse(const QString& text, const QString& regionCode, PhoneParse& out) {
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    PhoneNumber number;
    if (util.Parse(text.toStdString(), regionCode.toStdString(), &number) !=
        PhoneNumberUtil::NO_PARSING_ERROR)
        return false;
    std::string national;
    util.GetNationalSignificantNumber(number, &national);
    std::string region;
    util.GetRegionCodeForNumber(number, &region);
    if (region.empty() || region == "ZZ")
        util.GetRegionCodeForCountryCode(number.country_code(), &region);
    out.callingCode = number.country_code();
    out.nationalNumber = QString::fromStdString(national);
    out.regionCode = QString::fromStdString(region);
    return true;
}

const PhoneModuleApi kApi{PhoneModuleApi::kVersion, parse};

} // namespace

} // namespace tavrin

TAVRIN_MODULE_API(tavrin::kApi)
