# The precompiled test headers that also hold our own most used headers (velk_test_header,
# cmake/Velk.cmake): a test binary takes the last one here whose libraries it links. The
# app's suites spend most of their compile time in these headers and the templates they use
# (the show page suites 25.0 CPU-s with the plain test header, 19.2 s with the app's, under
# AddressSanitizer).
set(velk_net_libs velk_testing platform_core platform_dispatch platform_json platform_net platform_notifications
    platform_reactive)
velk_test_header(net HEADER ${PROJECT_SOURCE_DIR}/cmake/pch/TestNet.hpp REQUIRES ${velk_net_libs})
velk_test_header(ui HEADER ${PROJECT_SOURCE_DIR}/cmake/pch/TestUi.hpp REQUIRES ${velk_net_libs} platform_ui)
velk_test_header(shared HEADER ${PROJECT_SOURCE_DIR}/cmake/pch/TestShared.hpp
  REQUIRES ${velk_net_libs} platform_bundle platform_ui VelkRestKitCore VelkRestKitTovix VelkAnalyticsCore
           tovix_shared_core tovix_shared_routing)
velk_test_header(app HEADER ${PROJECT_SOURCE_DIR}/cmake/pch/TestApp.hpp
  REQUIRES ${velk_net_libs} platform_bundle platform_ui VelkRestKitCore VelkRestKitTovix VelkAnalyticsCore
           tovix_shared_core tovix_shared_routing VelkAnalyticsSnowPlow VelkRestKitQuillo tovix_shared_subprofiles
           tovix_ios_app_core)
velk_assign_test_headers()
