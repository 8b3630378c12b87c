#include <gtest/gtest.h>

#include "platform/net/Url.h"

using pnet::Url;

TEST(UrlTest, ParsesAddresses) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        uint16_t port;
        const char* target;
    };
    const Case cases[] = {
        {"http://example.com", "http", "example.com", 80, "/"},
        {"HTTPS://Example.COM/a/b?x=1#frag", "https", "example.com", 443, "/a/b?x=1"},
        {"ws://127.0.0.1:8080/socket", "ws", "127.0.0.1", 8080, "/socket"},
        {"wss://game.example.org?token=abc", "wss", "game.example.org", 443, "/?token=abc"},
        {"http://[::1]:9000/p", "http", "::1", 9000, "/p"},
        {"https://[2001:DB8::7]/", "https", "2001:db8::7", 443, "/"},
        {"http://host:/x", "http", "host", 80, "/x"},
        {"http://host/%E4%B8%AD", "http", "host", 80, "/%E4%B8%AD"},
        {"http://host/\xE4\xB8\xAD?q=\xC3\xA9", "http", "host", 80, "/%E4%B8%AD?q=%C3%A9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto url = Url::Parse(c.text);
        ASSERT_TRUE(url.has_value());
        EXPECT_EQ(url->scheme, c.scheme);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->target, c.target);
    }
}

TEST(UrlTest, RefusesBadAddresses) {
    const char* cases[] = {
        "",
        "example.com/path",
        "ftp://example.com/",
        "file:///etc/passwd",
        "http://",
        "http:///path",
        "http://user:pass@example.com/",
        "http://example.com:0/",
        "http://example.com:65536/",
        "http://example.com:12ab/",
        "http://exa mple.com/",
        "http://example.com/a b",
        "http://example.com/a\tb",
        "http://example.com/a\\b",
        "http://[::1/",
        "http://[not-an-address]/",
        "http://[::1]x/",
        "http://ex%61mple.com/",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(Url::Parse(text).has_value()) << text;
    }
}

TEST(UrlTest, WritesAuthorityWithPortOnlyWhenNotDefault) {
    EXPECT_EQ(Url::Parse("http://h:80/x")->Authority(), "h");
    EXPECT_EQ(Url::Parse("wss://h:443/x")->Authority(), "h");
    EXPECT_EQ(Url::Parse("ws://h:443/x")->Authority(), "h:443");
    EXPECT_EQ(Url::Parse("http://[::1]:8080/x")->Authority(), "[::1]:8080");
    EXPECT_EQ(Url::Parse("http://h:8080/a?b=c")->ToString(), "http://h:8080/a?b=c");
    EXPECT_EQ(Url::Parse("http://h:8080/a?token=secret")->ToLogString(), "http://h:8080/a");
}

TEST(UrlTest, TellsLoopbackHosts) {
    const std::pair<const char*, bool> cases[] = {
        {"localhost", true},   {"LOCALHOST", true},        {"127.0.0.1", true},    {"127.255.3.4", true},
        {"::1", true},         {"128.0.0.1", false},       {"10.0.0.1", false},    {"localhost.example", false},
        {"example.com", false}, {"::ffff:127.0.0.1", false}, {"0:0:0:0:0:0:0:1", true}, {"", false},
    };
    for (const auto& [host, loopback] : cases) {
        EXPECT_EQ(Url::IsLoopbackHost(host), loopback) << host;
    }
    EXPECT_TRUE(Url::Parse("http://[::1]/")->IsLoopback());
    EXPECT_FALSE(Url::Parse("https://example.com/")->IsLoopback());
}

TEST(UrlTest, EncodesQueryFieldsPerRfc3986) {
    EXPECT_EQ(Url::Encode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(Url::Encode("a b+c&d=e/f?g#h%"), "a%20b%2Bc%26d%3De%2Ff%3Fg%23h%25");
    EXPECT_EQ(Url::Encode("\xE4\xB8\xAD"), "%E4%B8%AD");
    EXPECT_EQ(Url::Encode(std::string("a\0b", 3)), "a%00b");

    Url url = *Url::Parse("http://h/p");
    url.AppendQuery("name", "a b");
    url.AppendQuery("x&y", "1=2");
    EXPECT_EQ(url.target, "/p?name=a%20b&x%26y=1%3D2");
    Url withQuery = *Url::Parse("http://h/p?k=v");
    withQuery.AppendQuery("n", "");
    EXPECT_EQ(withQuery.target, "/p?k=v&n=");
}

TEST(UrlTest, ResolvesRedirectLocations) {
    const Url base = *Url::Parse("https://h:8443/dir/page?q=1");
    const std::pair<const char*, const char*> cases[] = {
        {"http://other/x", "http://other/x"},
        {"//other:9/y", "https://other:9/y"},
        {"/root?z=2", "https://h:8443/root?z=2"},
        {"next", "https://h:8443/dir/next"},
        {"?p=3", "https://h:8443/dir/page?p=3"},
    };
    for (const auto& [reference, expected] : cases) {
        auto resolved = base.Resolve(reference);
        ASSERT_TRUE(resolved.has_value()) << reference;
        EXPECT_EQ(resolved->ToString(), expected) << reference;
    }
    EXPECT_FALSE(base.Resolve("ftp://other/").has_value());
}

TEST(UrlTest, ResolvesReferencesWithDotSegmentsAsRfc3986Does) {
    // The normal and abnormal examples of RFC 3986 section 5.4 (fragments dropped), and
    // the redirect of a server of our own.
    const Url base = *Url::Parse("http://a/b/c/d;p?q");
    const std::pair<const char*, const char*> cases[] = {
        {"g", "http://a/b/c/g"},          {"./g", "http://a/b/c/g"},
        {"g/", "http://a/b/c/g/"},        {"/g", "http://a/g"},
        {"//g", "http://g/"},             {"?y", "http://a/b/c/d;p?y"},
        {"g?y", "http://a/b/c/g?y"},      {"#s", "http://a/b/c/d;p?q"},
        {"g#s", "http://a/b/c/g"},        {";x", "http://a/b/c/;x"},
        {"", "http://a/b/c/d;p?q"},       {".", "http://a/b/c/"},
        {"./", "http://a/b/c/"},          {"..", "http://a/b/"},
        {"../", "http://a/b/"},           {"../g", "http://a/b/g"},
        {"../..", "http://a/"},           {"../../", "http://a/"},
        {"../../g", "http://a/g"},        {"../../../g", "http://a/g"},
        {"../../../../g", "http://a/g"},  {"/./g", "http://a/g"},
        {"/../g", "http://a/g"},          {"g.", "http://a/b/c/g."},
        {".g", "http://a/b/c/.g"},        {"g..", "http://a/b/c/g.."},
        {"..g", "http://a/b/c/..g"},      {"./../g", "http://a/b/g"},
        {"./g/.", "http://a/b/c/g/"},     {"g/./h", "http://a/b/c/g/h"},
        {"g/../h", "http://a/b/c/h"},     {"g;x=1/./y", "http://a/b/c/g;x=1/y"},
        {"g;x=1/../y", "http://a/b/c/y"}, {"g?y/./x", "http://a/b/c/g?y/./x"},
        {"http://x/p/../q", "http://x/q"}, {"HTTP://X/", "http://x/"},
    };
    for (const auto& [reference, expected] : cases) {
        auto resolved = base.Resolve(reference);
        ASSERT_TRUE(resolved.has_value()) << reference;
        EXPECT_EQ(resolved->ToString(), expected) << reference;
    }
    EXPECT_EQ(Url::Parse("http://s/rel/dir/page")->Resolve("../target")->target, "/rel/target");
    EXPECT_FALSE(base.Resolve("g:h").has_value()) << "a scheme the client does not speak";
    EXPECT_FALSE(base.Resolve("http:g").has_value()) << "an absolute address without a host";
}

TEST(UrlTest, DecodeReversesEncode) {
    const std::string text = "a b/ü?&=%~";
    EXPECT_EQ(Url::Decode(Url::Encode(text)), text);
    EXPECT_EQ(Url::Decode("%41%2f%zz%4"), "A/%zz%4");
}
