#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace base {

// One element of a parsed document, as plain data.
struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;  // in document order
    std::string text;                                             // direct text and CDATA, joined
    std::vector<XmlElement> children;

    // Value of an attribute, nullptr when absent.
    const std::string* Attribute(std::string_view key) const;
    // First child element with that name, nullptr when absent.
    const XmlElement* Child(std::string_view childName) const;
};

// An XML document read with the standard character references only: a document with a
// DOCTYPE (where entity definitions would live) is refused, and nothing is expanded.
class XmlDocument {
public:
    // False, with the reason in Error(), when the text is not well-formed or has a DOCTYPE.
    bool Parse(std::string_view text);

    bool Ok() const { return m_Ok; }
    const std::string& Error() const { return m_Error; }
    const XmlElement& Root() const { return m_Root; }

private:
    bool m_Ok = false;
    std::string m_Error;
    XmlElement m_Root;
};

}  // namespace base
