# cmake -DNM=nm -DREADELF=readelf -DPROBE=probe "-DARCHIVES=a.a;b.a" -P check_toolkit_free.cmake
#
# Fails when the probe needs a Qt or SDL shared library, or when one of the archives
# leaves a Qt or SDL symbol undefined (a call into the toolkit).

set(_toolkit_library "libQt|libSDL")
# Demangled names: Qt classes and namespaces (QString::, QtPrivate::), Qt's C functions
# (qt_..., qVersion), SDL and SDL_mixer.
set(_toolkit_symbol "^(Q[A-Z][a-z]|Qt[A-Z][A-Za-z]*::|qt_|q[A-Z][a-z]|SDL_|Mix_)")

set(_failed FALSE)

execute_process(COMMAND ${READELF} -d ${PROBE} OUTPUT_VARIABLE _dynamic RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "${READELF} -d ${PROBE} failed")
endif()
string(REGEX MATCHALL "Shared library: \\[[^]]*\\]" _needed "${_dynamic}")
if(NOT _needed)
  message(FATAL_ERROR "${PROBE} needs no shared library at all: the check reads nothing")
endif()
foreach(_lib ${_needed})
  if(_lib MATCHES "${_toolkit_library}")
    message(SEND_ERROR "the toolkit-free libraries bring in ${_lib} through their link interfaces")
    set(_failed TRUE)
  endif()
endforeach()

foreach(_archive ${ARCHIVES})
  execute_process(COMMAND ${NM} -C --undefined-only ${_archive}
                  OUTPUT_VARIABLE _undefined RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0 OR _undefined STREQUAL "")
    message(FATAL_ERROR "${NM} -C --undefined-only ${_archive} failed or listed nothing")
  endif()
  string(REPLACE "\n" ";" _lines "${_undefined}")
  foreach(_line ${_lines})
    string(REGEX REPLACE "^ *U " "" _symbol "${_line}")
    if(NOT _symbol STREQUAL _line AND _symbol MATCHES "${_toolkit_symbol}")
      get_filename_component(_name ${_archive} NAME)
      message(SEND_ERROR "${_name} calls into a toolkit: ${_symbol}")
      set(_failed TRUE)
    endif()
  endforeach()
endforeach()

if(_failed)
  message(FATAL_ERROR "toolkit code in the platform or program libraries")
endif()
list(LENGTH ARCHIVES _count)
message(STATUS "${_count} libraries, no toolkit; the probe needs: ${_needed}")
