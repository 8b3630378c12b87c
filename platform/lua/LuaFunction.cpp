/*
 * Builds function references, left empty for other types and dead references.
 */
#include "platform/lua/LuaFunction.h"

namespace luab {

LuaFunction::LuaFunction(const LuaRef& ref) : LuaRef(ref.Type() == LUA_TFUNCTION ? ref : LuaRef()) {}

}  // namespace luab
