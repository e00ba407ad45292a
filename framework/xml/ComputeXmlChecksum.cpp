#include "framework/xml/ComputeXmlChecksum.h"

#include <tinyxml.h>

#include <string>

namespace OrbinFramework {

int8_t ComputeXmlChecksum(const TiXmlNode& node)
{
    TiXmlPrinter printer;
    node.Accept(&printer);
    const std::string& text = printer.Str();
    uint8_t sum = 0;
    for (unsigned char c : text)
        sum = static_cast<uint8_t>(sum + c);
    return static_cast<int8_t>(sum);
}

}  // namespace OrbinFramework
