# The loopback HTTP(S) test server (support/LoopbackServer.cpp) runs cpp-httplib over OpenSSL.
# Include this after zelq_test_support is defined.
pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(zelq_test_support PRIVATE PkgConfig::CPP_HTTPLIB OpenSSL::SSL OpenSSL::Crypto)
# Tests that start a LoopbackServer check this, so they build (and skip) until the server is linked.
target_compile_definitions(zelq_test_support PUBLIC ZELQ_LOOPBACK_SERVER=1)
