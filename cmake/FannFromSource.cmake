# FANN's single-precision build from its unpacked source package, linked in
# statically (FANN_NO_DLL), for builds that cannot use Debian's libfann: the
# Windows and the web builds. Included before our warnings apply.
set(FANN_SOURCE_DIR "" CACHE PATH "FANN's unpacked source package")
if(NOT EXISTS ${FANN_SOURCE_DIR}/src/floatfann.c)
  message(FATAL_ERROR "FANN_SOURCE_DIR must name FANN's unpacked source package")
endif()
set(FANN_INCLUDE_DIR ${FANN_SOURCE_DIR}/src/include)
add_library(floatfann STATIC ${FANN_SOURCE_DIR}/src/floatfann.c)
target_include_directories(floatfann PUBLIC ${FANN_INCLUDE_DIR})
target_compile_definitions(floatfann PUBLIC FANN_NO_DLL)
# Its own warnings are not ours to fix.
target_compile_options(floatfann PRIVATE -w)
set(FLOATFANN floatfann)
