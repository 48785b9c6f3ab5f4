#include "Message.h"

status_t BMessage::AddString(const char* name, const char* string)
{
    if (name == nullptr || string == nullptr)
        return B_BAD_VALUE;
    strings.emplace_back(name, string);
    return B_OK;
}

status_t BMessage::FindString(const char* name, const char** string) const
{
    for (const auto& [key, value] : strings) {
        if (key == name) {
            if (string != nullptr)
                *string = value.c_str();
            return B_OK;
        }
    }
    return B_BAD_VALUE;
}
