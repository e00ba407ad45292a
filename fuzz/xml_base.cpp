// The stream XML reader every data reader builds on, with nested readers
// handed every element named "n" (as the data readers nest per unit or item).
#include "FuzzSupport.h"

#include "framework/xml/XMLParser.h"

#include <cstring>

namespace {

class NestingReader : public OrbinFramework::XMLParser {
public:
    NestingReader() = default;
    explicit NestingReader(NestingReader* parent) : XMLParser(parent) {}

    void StartElement(const XML_Char* name, const XML_Char** atts) override {
        XMLParser::StartElement(name, atts);
        if (std::strcmp(name, "n") == 0) new NestingReader(this);
    }
    void EndElement(const XML_Char* name) override {
        gathered += std::strlen(GetText());
        XMLParser::EndElement(name);
    }

    size_t gathered = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Engine();
    const std::string path = fuzz::WriteInput("data.xml", data, size);
    NestingReader reader;
    OrbinFramework::ParseXMLFile(path, reader);
    return 0;
}
