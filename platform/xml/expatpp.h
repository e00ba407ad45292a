// Class wrapper over the expat stream parser: one object receives the
// callbacks of one parser; expatppNesting lets a reader hand an element over
// to a nested reader that takes every callback until that element closes.
#pragma once

#include <expat.h>

class expatpp {
public:
    // Creates its own parser (default encoding, no namespaces) and registers
    // every handler with this object as the receiver.
    expatpp();
    virtual ~expatpp();

    expatpp(const expatpp&) = delete;
    expatpp& operator=(const expatpp&) = delete;

    virtual void StartElement(const XML_Char* name, const XML_Char** atts) {}
    virtual void EndElement(const XML_Char* name) {}
    virtual void CharData(const XML_Char* text, int len) {}
    virtual void ProcessingInstruction(const XML_Char* target, const XML_Char* data) {}
    virtual void DefaultHandler(const XML_Char* text, int len) {}
    virtual int NotStandaloneHandler() { return 0; }
    virtual void UnparsedEntityDecl(const XML_Char* entityName, const XML_Char* base,
                                    const XML_Char* systemId, const XML_Char* publicId,
                                    const XML_Char* notationName) {}
    virtual void NotationDecl(const XML_Char* notationName, const XML_Char* base,
                              const XML_Char* systemId, const XML_Char* publicId) {}
    virtual void StartNamespace(const XML_Char* prefix, const XML_Char* uri) {}
    virtual void EndNamespace(const XML_Char* prefix) {}

    XML_Parser GetParser() const { return m_parser; }
    XML_Status Parse(const char* buffer, int len, bool isFinal);
    XML_Error GetErrorCode() const;
    int GetCurrentLineNumber() const;

    // A single LF or CR, CR LF, or blanks only.
    static bool EmptyCharData(const XML_Char* text, int len);

protected:
    // For nested readers: takes no parser of its own.
    explicit expatpp(XML_Parser borrowed);
    void RegisterHandlers();

    // Owned by a top-level reader, borrowed (and forgotten before deletion)
    // by a nested one.
    XML_Parser m_parser = nullptr;

private:
    static void StartElementCallback(void* user, const XML_Char* name, const XML_Char** atts);
    static void EndElementCallback(void* user, const XML_Char* name);
    static void CharDataCallback(void* user, const XML_Char* text, int len);
    static void ProcessingInstructionCallback(void* user, const XML_Char* target,
                                              const XML_Char* data);
    static void DefaultHandlerCallback(void* user, const XML_Char* text, int len);
    static int NotStandaloneCallback(void* user);
    static void UnparsedEntityDeclCallback(void* user, const XML_Char* entityName,
                                           const XML_Char* base, const XML_Char* systemId,
                                           const XML_Char* publicId,
                                           const XML_Char* notationName);
    static void NotationDeclCallback(void* user, const XML_Char* notationName,
                                     const XML_Char* base, const XML_Char* systemId,
                                     const XML_Char* publicId);
    static void StartNamespaceCallback(void* user, const XML_Char* prefix, const XML_Char* uri);
    static void EndNamespaceCallback(void* user, const XML_Char* prefix);

    friend class expatppNesting;
};

class expatppNesting : public expatpp {
public:
    // Top-level reader with its own parser.
    expatppNesting();
    // Nested reader: borrows the parent's parser and becomes the receiver of
    // all further callbacks until the element that caused it closes; it is
    // then deleted by the parser's end-tag handling.
    explicit expatppNesting(expatppNesting* parent);
    ~expatppNesting() override;

    int depth = 0;
    expatppNesting* parent = nullptr;

private:
    static void NestedStartCallback(void* user, const XML_Char* name, const XML_Char** atts);
    static void NestedEndCallback(void* user, const XML_Char* name);
    void RegisterNestingHandlers();
};
