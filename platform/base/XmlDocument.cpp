/*
 * Turns XML text into a tree of plain XmlElement values that owns its strings, so the pugixml
 * document can die at the end of Parse. Parse scans the prolog for a DOCTYPE first, then lets
 * pugixml parse, then copies the tree recursively. A failure at any of these steps leaves an empty
 * root and a message.
 */
#include "platform/base/XmlDocument.h"

#include <pugixml.hpp>

#include "platform/base/Format.h"

namespace base {

namespace {

// True when a DOCTYPE declaration opens before the root element. Only the prolog may hold
// one: the XML declaration, comments, processing instructions and white space.
bool HasDoctype(std::string_view s) {
    // Example: after <?xml version="1.0"?> and a newline, i is 22, and the nine characters there
    // decide the result. An unclosed comment or instruction returns false, which leaves the error
    // to the parser.
    size_t i = 0;
    if (s.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
    while (i < s.size()) {
        char c = s[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else if (s.substr(i, 4) == "<!--") {
            size_t end = s.find("-->", i + 4);
            if (end == std::string_view::npos) return false;
            i = end + 3;
        } else if (s.substr(i, 2) == "<?") {
            size_t end = s.find("?>", i + 2);
            if (end == std::string_view::npos) return false;
            i = end + 2;
        } else {
            return s.substr(i, 9) == "<!DOCTYPE";
        }
    }
    return false;
}

// Deeper documents are refused rather than copied with unbounded recursion.
constexpr int kMaxDepth = 256;

// The root counts as depth 1, so 256 nested elements pass and a 257th fails. On false, out is left
// partly filled and the caller has to discard it.
bool Copy(const pugi::xml_node& node, XmlElement& out, int depth) {
    if (depth > kMaxDepth) return false;
    out.name = node.name();
    for (const pugi::xml_attribute& a : node.attributes()) out.attributes.emplace_back(a.name(), a.value());
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_element) {
            out.children.emplace_back();
            if (!Copy(child, out.children.back(), depth + 1)) return false;
        } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            // Pieces are joined without their place among the children: <a>x<b/>y</a> gives the
            // text "xy".
            out.text += child.value();
        }
    }
    return true;
}

}  // namespace

const std::string* XmlElement::Attribute(std::string_view key) const {
    // The first match wins. The pointer leads into this element and dies when its attributes
    // change, as they do when the owning document parses again.
    for (const auto& [k, v] : attributes)
        if (k == key) return &v;
    return nullptr;
}

const XmlElement* XmlElement::Child(std::string_view childName) const {
    for (const XmlElement& c : children)
        if (c.name == childName) return &c;
    return nullptr;
}

bool XmlDocument::Parse(std::string_view text) {
    // Clearing first means that no early return can leave the result of an earlier Parse behind.
    m_Ok = false;
    m_Error.clear();
    m_Root = {};
    if (HasDoctype(text)) {
        m_Error = "XML with a DOCTYPE is not accepted";
        return false;
    }
    // Without parse_doctype no DOCTYPE node is kept; only the five standard and the numeric
    // references are expanded.
    pugi::xml_document doc;
    pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default & ~pugi::parse_doctype, pugi::encoding_utf8);
    if (!result) {
        m_Error = Format("XML parse error at offset {0}: {1}", static_cast<long long>(result.offset),
                         result.description());
        return false;
    }
    pugi::xml_node root = doc.document_element();
    if (!root) {
        m_Error = "XML has no root element";
        return false;
    }
    if (!Copy(root, m_Root, 1)) {
        m_Root = {};
        m_Error = Format("XML nested deeper than {0} elements", kMaxDepth);
        return false;
    }
    m_Ok = true;
    return true;
}

}  // namespace base
