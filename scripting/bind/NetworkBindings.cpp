/*
 * Publishes the socket client, the HTTP client and the message buffer to Lua through the
 * registrar. Each binder opens one class, chains its members and closes it with EndClass. Handlers
 * cross through ScriptHandler in both directions: From turns the assigned Lua value into the
 * native callable, and Of turns the stored callable back into what a script reads. Payloads that
 * scripts pass as strings reach the native side as byte spans, and integers whose width matters
 * travel in luab::Whole.
 */
#include "scripting/bind/NetworkBindings.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/ByteArray.h"
#include "net/HttpNetwork.h"
#include "net/WsNetwork.h"
#include "platform/lua/Convert.h"
#include "platform/lua/Delegate.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/Registrar.h"
#include "platform/lua/ScriptHandler.h"
#include "platform/lua/Shared.h"
#include "platform/lua/Whole.h"

namespace GameMain::Runtime {

using luab::LuaRef;
using luab::Registrar;

namespace {

// The handler fields scripts set; an event's sender is the object's own userdata.
template <typename T>
using EventHandler = luab::ScriptHandler<luab::Delegate<luab::Shared<T>, int, std::string>>;
using PacketHandler = luab::ScriptHandler<luab::Delegate<std::vector<uint8_t>>>;

// The span borrows the string's memory and owns nothing, so it is valid only while the argument
// lives; the callers below use it within a single call. The length comes from the view and not
// from a terminator, so a view over 'a', a zero byte and 'b' gives 3 bytes.
std::span<const uint8_t> BytesOf(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

}  // namespace

// New hands the object out in the same Shared wrapper that EventHandler uses for the sender, which
// lets a handler receive the object it was set on. The connection events carry the sender, an int
// and a string. The properties from State to Latency are given one accessor each, so this binding
// offers scripts no way to assign them.
void BindWsNetwork(Registrar& r) {
    using Networks::WsNetwork;
    using Fn = WsNetwork::EventHandler;
    using H = EventHandler<WsNetwork>;
    r.BeginClass<WsNetwork>("WsNetwork")
        .StaticFunction("New",
                        [](std::string_view address) { return luab::Shared<WsNetwork>{std::make_shared<WsNetwork>(address)}; })
        .Method("Connect", &WsNetwork::Connect)
        .Method("Close", &WsNetwork::Close)
        // The handlers go too: they usually reach the object again (a cycle through the
        // registry that would keep both alive), and none of them runs after Dispose.
        .Method("Dispose",
                [](WsNetwork& w) {
                    // The native Dispose runs while the handlers are still set, and only then are
                    // they replaced by empty ones. A handler property added to this class needs
                    // its own line here, or the cycle described above stays closed through it.
                    w.Dispose();
                    w.SetOnConnect({});
                    w.SetOnClosed({});
                    w.SetOnError({});
                    w.SetReceivePkgHandle({});
                })
        .Method("SendMessage", [](WsNetwork& w, std::string_view msgObj) { w.SendMessage(BytesOf(msgObj)); })
        .Method("UpdateNetwork", &WsNetwork::UpdateNetwork)
        .Property("OnConnect", [](WsNetwork& w) { return H::Of(w.OnConnect()); },
                  [](WsNetwork& w, LuaRef v) { w.SetOnConnect(H::From<Fn>(v, "OnConnect")); })
        .Property("OnClosed", [](WsNetwork& w) { return H::Of(w.OnClosed()); },
                  [](WsNetwork& w, LuaRef v) { w.SetOnClosed(H::From<Fn>(v, "OnClosed")); })
        .Property("OnError", [](WsNetwork& w) { return H::Of(w.OnError()); },
                  [](WsNetwork& w, LuaRef v) { w.SetOnError(H::From<Fn>(v, "OnError")); })
        .Property("ReceivePkgHandle", [](WsNetwork& w) { return PacketHandler::Of(w.ReceivePkgHandle()); },
                  [](WsNetwork& w, LuaRef v) {
                      // Packets use their own handler type because the callback gets the bytes
                      // alone, as a vector, without the sender, int and string of the other three
                      // events.
                      w.SetReceivePkgHandle(PacketHandler::From<WsNetwork::PacketHandler>(v, "ReceivePkgHandle"));
                  })
        .Property("State", &WsNetwork::State)
        .Property("isConnected", &WsNetwork::isConnected)
        .Property("StartPingThread", &WsNetwork::StartPingThread)
        .Property("PingFrequency", &WsNetwork::PingFrequency)
        .Property("CloseAfterNoMesssage", &WsNetwork::CloseAfterNoMesssage)
        .Property("Latency", &WsNetwork::Latency)
        .EndClass();
}

// Follows the socket's binder, with one difference: OnConnect and OnError are plain data members
// here, so the properties read and assign them directly where WsNetwork goes through getters and
// setters. Both share one signature, hence the single H and Fn.
void BindHttpNetwork(Registrar& r) {
    using Networks::HttpNetwork;
    using Fn = HttpNetwork::Handler;
    using H = EventHandler<HttpNetwork>;
    // SendMessage is bound by address, so its arguments are converted as the native signature
    // asks; the socket's version above takes a string and turns it into bytes first.
    r.BeginClass<HttpNetwork>("HttpNetwork")
        .StaticFunction("New",
                        [](std::string_view address) { return luab::Shared<HttpNetwork>{std::make_shared<HttpNetwork>(address)}; })
        .Method("AddHttpField", &HttpNetwork::AddHttpField)
        .Method("SendMessage", &HttpNetwork::SendMessage)
        // As for WsNetwork: the handlers go with the request.
        .Method("Dispose",
                [](HttpNetwork& h) {
                    // Same order as in WsNetwork: dispose first, then empty the two handlers,
                    // which gives up the callables stored in them.
                    h.Dispose();
                    h.OnConnect = nullptr;
                    h.OnError = nullptr;
                })
        .Property("OnConnect", [](HttpNetwork& h) { return H::Of(h.OnConnect); },
                  [](HttpNetwork& h, LuaRef v) { h.OnConnect = H::From<Fn>(v, "OnConnect"); })
        .Property("OnError", [](HttpNetwork& h) { return H::Of(h.OnError); },
                  [](HttpNetwork& h, LuaRef v) { h.OnError = H::From<Fn>(v, "OnError"); })
        .EndClass();
}

// The wrapper aliases fix the integer type each write accepts. I8 stands for uint8_t, so WriteByte
// takes 0 to 255, while I16 covers -32768 to 32767. The 64-bit reads return I64 and U64 instead of
// a plain number: a double is exact for whole numbers only up to 2^53, so 9007199254740993 would
// turn into 9007199254740992 in one.
void BindByteArray(Registrar& r) {
    using Networks::Utils::ByteArray;
    // Clone and ReadByteArray return a buffer by value; this moves it into a shared object of its
    // own for the script to hold. The lambdas below capture it by copy, so they stay usable after
    // this function has returned.
    auto shared = [](ByteArray value) { return std::make_shared<ByteArray>(std::move(value)); };
    using I8 = luab::Whole<uint8_t>;
    using I16 = luab::Whole<int16_t>;
    using U16 = luab::Whole<uint16_t>;
    using I32 = luab::Whole<int32_t>;
    using U32 = luab::Whole<uint32_t>;
    using I64 = luab::Whole<int64_t>;
    using U64 = luab::Whole<uint64_t>;
    // A script gets a buffer either from the default constructor or from New, which fills it from
    // a string. ReadUTFString keeps two forms under one name, told apart by whether a length is
    // passed. Position is the one property with a setter; Capacity, BytesAvailable and Buffer can
    // only be read.
    r.BeginClass<ByteArray>("ByteArray")
        .Constructor<>()
        .StaticFunction("New", [](std::string_view buff) { return std::make_shared<ByteArray>(BytesOf(buff)); })
        .Method("Clear", &ByteArray::Clear)
        .Method("Clone", [shared](ByteArray& b) { return shared(b.Clone()); })
        .Method("resetBuff", [](ByteArray& b, std::string_view buff) { b.resetBuff(BytesOf(buff)); })
        .Method("ReadBool", &ByteArray::ReadBool)
        .Method("ReadByte", &ByteArray::ReadByte)
        .Method("ReadUShort", &ByteArray::ReadUShort)
        .Method("ReadVector2", &ByteArray::ReadVector2)
        .Method("ReadVector3", &ByteArray::ReadVector3)
        .Method("ReadShort", &ByteArray::ReadShort)
        .Method("ReadInt", &ByteArray::ReadInt)
        .Method("ReadUInt", &ByteArray::ReadUInt)
        .Method("ReadLong", [](ByteArray& b) { return I64{b.ReadLong()}; })
        .Method("ReadULong", [](ByteArray& b) { return U64{b.ReadULong()}; })
        .Method("ReadFloat", &ByteArray::ReadFloat)
        .Method("ReadUTFString", [](ByteArray& b) { return b.ReadUTFString(); },
                [](ByteArray& b, I32 length) { return b.ReadUTFString(length.value); })
        .Method("ReadEndUTFString", &ByteArray::ReadEndUTFString)
        .Method("ReadBytes", [](ByteArray& b, I32 length) { return b.ReadBytes(length.value); })
        .Method("ReadLuaBytes", [](ByteArray& b, I32 length) { return b.ReadLuaBytes(length.value); })
        .Method("ReadByteArray", [shared](ByteArray& b, I32 length) { return shared(b.ReadByteArray(length.value)); })
        .Method("WriteBool", &ByteArray::WriteBool)
        .Method("WriteByte", [](ByteArray& b, I8 v) { b.WriteByte(v.value); })
        .Method("WriteUShort", [](ByteArray& b, U16 v) { b.WriteUShort(v.value); })
        .Method("WriteShort", [](ByteArray& b, I16 v) { b.WriteShort(v.value); })
        .Method("WriteUInt", [](ByteArray& b, U32 v) { b.WriteUInt(v.value); })
        .Method("WriteInt", [](ByteArray& b, I32 v) { b.WriteInt(v.value); })
        .Method("WriteULong", [](ByteArray& b, U64 v) { b.WriteULong(v.value); })
        .Method("WriteLong", [](ByteArray& b, I64 v) { b.WriteLong(v.value); })
        .Method("WriteFloat", &ByteArray::WriteFloat)
        .Method("WriteVector2", &ByteArray::WriteVector2)
        .Method("WriteVector3", &ByteArray::WriteVector3)
        .Method("WriteUTF", &ByteArray::WriteUTF)
        .Method("WriteBytes", [](ByteArray& b, std::string_view data) { b.WriteBytes(BytesOf(data)); })
        .Method("WriteByteArray", [](ByteArray& b, const ByteArray& other) { b.WriteByteArray(other); })
        .Property("Position", &ByteArray::Position, [](ByteArray& b, I32 v) { b.SetPosition(v.value); })
        .Property("Capacity", &ByteArray::Capacity)
        .Property("BytesAvailable", &ByteArray::BytesAvailable)
        .Property("Buffer", &ByteArray::Buffer)
        .EndClass();
}

}  // namespace GameMain::Runtime
