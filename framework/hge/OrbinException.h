// Root of the program's own exceptions.
#pragma once

#include <cstring>

namespace OrbinFramework {
namespace Orbin_Exception {

class Exception {
public:
    explicit Exception(const char* message = "") {
        std::strncpy(m_message, message, sizeof(m_message) - 1);
        m_message[sizeof(m_message) - 1] = '\0';
    }
    virtual const char* What() const { return m_message; }

protected:
    char m_message[80];
};

}  // namespace Orbin_Exception
}  // namespace OrbinFramework
