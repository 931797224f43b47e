// Fontconfig keeps its configuration until the process ends; the leak checker
// of sanitized builds is told so, and nothing else.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
