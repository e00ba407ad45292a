/*
 * Turns expat's C callbacks into virtual calls on a reader object and lets several readers take
 * turns on one parser. Parse feeds text to expat, expat calls a static callback with the parser's
 * user data, and the callback calls the matching method of that object inside Guarded. The user
 * data therefore decides who receives events: a nested reader sets it to itself, and the end-tag
 * callback sets it back to the parent. An exception travels from Guarded to Parse through a
 * thread-local slot, so both must run on the same thread.
 */
#include "platform/xml/expatpp.h"

#include <exception>

namespace {

// An exception thrown by a handler must not unwind through expat's C frames:
// it is parked here, the parser is stopped, and Parse rethrows it.
thread_local std::exception_ptr t_pending;

// Returns normally even when the handler threw, so a callback that owes expat a result needs a
// fallback value set before the call.
template <class F>
void Guarded(void* user, F&& f)
{
    // Taken first: the handler may delete the receiver (nested readers).
    XML_Parser parser = user ? static_cast<expatpp*>(user)->GetParser() : nullptr;
    try {
        f();
    } catch (...) {
        // Expat may still make a few callbacks after XML_StopParser, such as the end tag of an
        // empty element; a later exception must not replace the first.
        if (!t_pending)
            t_pending = std::current_exception();
        // XML_FALSE aborts for good instead of suspending: XML_Parse returns an error and the
        // parse cannot be resumed.
        if (parser)
            XML_StopParser(parser, XML_FALSE);
    }
}

}  // namespace

expatpp::expatpp()
{
    m_parser = XML_ParserCreate(nullptr);
    RegisterHandlers();
}

// Registers nothing: the handlers already sit on the shared parser, and the nested reader only has
// to change the user data.
expatpp::expatpp(XML_Parser borrowed) : m_parser(borrowed) {}

expatpp::~expatpp()
{
    if (m_parser)
        XML_ParserFree(m_parser);
}

void expatpp::RegisterHandlers()
{
    if (!m_parser)
        return;
    XML_SetUserData(m_parser, this);
    XML_SetElementHandler(m_parser, StartElementCallback, EndElementCallback);
    XML_SetCharacterDataHandler(m_parser, CharDataCallback);
    XML_SetProcessingInstructionHandler(m_parser, ProcessingInstructionCallback);
    // The expanding variant: with the plain one expat stops expanding
    // internal entities, and references must reach CharData.
    XML_SetDefaultHandlerExpand(m_parser, DefaultHandlerCallback);
    XML_SetNotStandaloneHandler(m_parser, NotStandaloneCallback);
    XML_SetUnparsedEntityDeclHandler(m_parser, UnparsedEntityDeclCallback);
    XML_SetNotationDeclHandler(m_parser, NotationDeclCallback);
    XML_SetNamespaceDeclHandler(m_parser, StartNamespaceCallback, EndNamespaceCallback);
}

XML_Status expatpp::Parse(const char* buffer, int len, bool isFinal)
{
    t_pending = nullptr;
    XML_Status status = XML_Parse(m_parser, buffer, len, isFinal ? XML_TRUE : XML_FALSE);
    if (t_pending) {
        // Copied and cleared before the rethrow, which does not return; otherwise the slot would
        // keep the exception alive after this parse.
        std::exception_ptr e = t_pending;
        t_pending = nullptr;
        std::rethrow_exception(e);
    }
    return status;
}

XML_Error expatpp::GetErrorCode() const
{
    return XML_GetErrorCode(m_parser);
}

int expatpp::GetCurrentLineNumber() const
{
    return static_cast<int>(XML_GetCurrentLineNumber(m_parser));
}

// Three blanks give true, but a tab, a blank followed by LF, or a length of zero gives false.
bool expatpp::EmptyCharData(const XML_Char* text, int len)
{
    if (len == 1 && (text[0] == '\n' || text[0] == '\r'))
        return true;
    if (len == 2 && text[0] == '\r' && text[1] == '\n')
        return true;
    if (len <= 0)
        return false;
    for (int i = 0; i < len; ++i)
        if (text[i] != ' ')
            return false;
    return true;
}

void expatpp::StartElementCallback(void* user, const XML_Char* name, const XML_Char** atts)
{
    Guarded(user, [&] { static_cast<expatpp*>(user)->StartElement(name, atts); });
}

void expatpp::EndElementCallback(void* user, const XML_Char* name)
{
    Guarded(user, [&] { static_cast<expatpp*>(user)->EndElement(name); });
}

void expatpp::CharDataCallback(void* user, const XML_Char* text, int len)
{
    Guarded(user, [&] { static_cast<expatpp*>(user)->CharData(text, len); });
}

void expatpp::ProcessingInstructionCallback(void* user, const XML_Char* target,
                                            const XML_Char* data)
{
    Guarded(user, [&] { static_cast<expatpp*>(user)->ProcessingInstruction(target, data); });
}

void expatpp::DefaultHandlerCallback(void* user, const XML_Char* text, int len)
{
    Guarded(user, [&] { static_cast<expatpp*>(user)->DefaultHandler(text, len); });
}

int expatpp::NotStandaloneCallback(void* user)
{
    // Stays 0 if the handler throws; expat takes 0 as a refusal and ends the parse with an error.
    int result = 0;
    Guarded(user, [&] { result = static_cast<expatpp*>(user)->NotStandaloneHandler(); });
    return result;
}

void expatpp::UnparsedEntityDeclCallback(void* user, const XML_Char* entityName,
                                         const XML_Char* base, const XML_Char* systemId,
                                         const XML_Char* publicId, const XML_Char* notationName)
{
    Guarded(user, [&] {
        static_cast<expatpp*>(user)->UnparsedEntityDecl(entityName, base, systemId, publicId,
                                                        notationName);
    });
}

void expatpp::NotationDeclCallback(void* user, const XML_Char* notationName,
                                   const XML_Char* base, const XML_Char* systemId,
                                   const XML_Char* publicId)
{
    Guarded(user, [&] {
        static_cast<expatpp*>(user)->NotationDecl(notationName, base, systemId, publicId);
    });
}

void expatpp::StartNamespaceCallback(void* user, const XML_Char* prefix, const XML_Char* uri)
{
    Guarded(user, [&] { static_cast<expatpp*>(user)->StartNamespace(prefix, uri); });
}

void expatpp::EndNamespaceCallback(void* user, const XML_Char* prefix)
{
    Guarded(user, [&] { static_cast<expatpp*>(user)->EndNamespace(prefix); });
}

// --- expatppNesting -------------------------------------------------------

expatppNesting::expatppNesting()
{
    // The base constructor has already installed its plain element callbacks; these two replace
    // them to count depth. The other handlers stay, since they find their receiver through the
    // user data.
    RegisterNestingHandlers();
}

// Must be created with new, because the end-tag callback or the top-level reader's destructor
// deletes it. Its depth starts at 0: the start tag that led to it was counted by the parent.
expatppNesting::expatppNesting(expatppNesting* parentReader)
    : expatpp(parentReader ? parentReader->m_parser : nullptr), parent(parentReader)
{
    if (m_parser)
        XML_SetUserData(m_parser, this);
}

expatppNesting::~expatppNesting()
{
    // A top-level reader deleted while nested readers still hold the parser
    // (the document broke off inside their element): they go first, so
    // nothing is leaked and no one is left with a freed parser.
    if (!parent && m_parser) {
        // Unwinds from the innermost reader outwards. The user data moves to the parent before
        // each delete, so the next round finds the next reader and the loop ends at this one.
        while (true) {
            auto* receiver = static_cast<expatppNesting*>(XML_GetUserData(m_parser));
            if (!receiver || receiver == this)
                break;
            XML_SetUserData(m_parser, receiver->parent);
            receiver->m_parser = nullptr;
            delete receiver;
        }
    }
    // Runs before the base destructor, which would otherwise free the parser the parent still
    // uses.
    if (parent)
        m_parser = nullptr;  // borrowed
}

void expatppNesting::RegisterNestingHandlers()
{
    if (!m_parser)
        return;
    XML_SetElementHandler(m_parser, NestedStartCallback, NestedEndCallback);
}

void expatppNesting::NestedStartCallback(void* user, const XML_Char* name,
                                         const XML_Char** atts)
{
    Guarded(user, [&] {
        auto* receiver = static_cast<expatppNesting*>(user);
        // Counted before StartElement, which may create a nested reader: the element then belongs
        // to this reader's depth, not to the new one's.
        ++receiver->depth;
        receiver->StartElement(name, atts);
    });
}

void expatppNesting::NestedEndCallback(void* user, const XML_Char* name)
{
    Guarded(user, [&] {
        auto* receiver = static_cast<expatppNesting*>(user);
        // Depth 0 means the closing element was opened by the parent. For <item><x/></item> handed
        // over at item, x takes the nested depth to 1 and back to 0, then </item> returns control
        // and the parent goes from 1 to 0. It loops because several readers may have been stacked
        // on the same element.
        while (receiver->depth == 0 && receiver->parent) {
            expatppNesting* up = receiver->parent;
            XML_SetUserData(receiver->m_parser, up);
            receiver->m_parser = nullptr;
            delete receiver;
            receiver = up;
        }
        receiver->EndElement(name);
        --receiver->depth;
    });
}
