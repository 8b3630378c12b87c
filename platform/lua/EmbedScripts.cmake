# Writes OUT: a C++ table of the scripts in DIR, in the order listed by DIR/Order.txt.
file(STRINGS ${DIR}/Order.txt names)
set(body "")
foreach(name ${names})
  file(READ ${DIR}/${name}.lua text)
  string(APPEND body "    {\"Luab/${name}\", R\"luab_script(${text})luab_script\"},\n")
endforeach()
file(WRITE ${OUT}.tmp "// Generated from platform/lua/scripts; edit the .lua files.\n#include \"platform/lua/BaseScripts.h\"\n\nnamespace luab {\n\nconst std::vector<BaseScript>& BaseScripts() {\n    static const std::vector<BaseScript> scripts = {\n${body}    };\n    return scripts;\n}\n\n}  // namespace luab\n")
file(RENAME ${OUT}.tmp ${OUT})
