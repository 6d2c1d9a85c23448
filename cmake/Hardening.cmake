# The hardening that Debian's build flags give a package: fortified string and memory functions where
# the code is optimised, stack protection, and a read-only relocation table bound at start.
# The sanitizers bring their own checks and replace the functions that
# fortification would wrap, so their builds go without it.
if(NOT GLYPHMASON_SANITIZE AND NOT GLYPHMASON_THREAD_SANITIZE)
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()
add_compile_options(-fstack-protector-strong -fstack-clash-protection)
add_link_options(-Wl,-z,relro -Wl,-z,now)
