# The core's sources and unit tests that build on every platform, shared by the
# Linux build (shell/CMakeLists.txt) and the Windows one (shell/windows/).
# Paths are relative to shell/. Each platform adds its own private_files_*.cpp.
set(MIRTEL_SHELL_CORE_SOURCES
  core/asset_service.cpp
  core/asset_table.cpp
  core/bridge.cpp
  core/bridge_script.cpp
  core/content_type.cpp
  core/device_token_store.cpp
  core/downloads.cpp
  core/navigation.cpp
  core/second_start.cpp
  core/security_policy.cpp
  core/utf8.cpp)

set(MIRTEL_SHELL_CORE_TESTS
  tests/unit/asset_table_test.cpp
  tests/unit/bridge_test.cpp
  tests/unit/device_token_store_test.cpp
  tests/unit/navigation_test.cpp
  tests/unit/second_start_test.cpp
  tests/unit/security_policy_test.cpp
  tests/unit/temp_folder.cpp)
