#pragma once

namespace fw {

// Makes the nineteen framework components known to scenes and templates, under their
// class names ("BaseModule", "EventModule", ...).
class ModuleTypes {
public:
    static void Register();
};

}  // namespace fw
