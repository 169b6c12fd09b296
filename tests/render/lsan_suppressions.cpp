// Fontconfig keeps what it parsed of its configuration, and cairo its font and pattern caches,
// until the process ends; neither frees them at exit. Any test binary that draws or measures text
// needs these under the leak checker.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libcairo.so\n";
}
