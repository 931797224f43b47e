// Linked into every program and test of a sanitized build. Fontconfig and
// D-Bus keep what they allocate until the process ends; the leak checker is
// told so, and nothing else.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
