#include "calendar/UserHoliday.h"

#include "calendar/Utf8Text.h"

std::string SubstituteUserHoliday(std::string_view storedFormat, std::string_view holidayText) {
    // Both are texts that end at a NUL, as the profile stores them.
    storedFormat = storedFormat.substr(0, storedFormat.find('\0'));
    holidayText = holidayText.substr(0, holidayText.find('\0'));
    std::string result;
    result.reserve(storedFormat.size() + holidayText.size());
    for (std::size_t position = 0; position < storedFormat.size(); ++position) {
        const char character = storedFormat[position];
        const bool hasNext = position + 1 < storedFormat.size();
        if (character == '%' && hasNext && storedFormat[position + 1] == 'F') {
            result += holidayText;
            ++position;
        } else if (character == '%' && hasNext && storedFormat[position + 1] == '%') {
            result += "%%"; // a literal percent sign: the letter after it is no code
            ++position;
        } else {
            result += character;
        }
    }
    result.resize(Utf8Prefix(result, DisplayFormatCharacters).size());
    return result;
}
