#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace GameMain::Runtime {

// The scripts' facade over GameEntry.Web. Without a bridge description (editor resource
// mode, a failed fetch) the readers give nil and false.
class WebExtension {
public:
    static std::optional<std::string> GetServerListUrl();
    static bool IsAppStoreCheck();
    static void Connect(const std::string& url);
    static void Send(const std::string& msg);
    static std::string Md5(std::string_view str);
};

}  // namespace GameMain::Runtime
