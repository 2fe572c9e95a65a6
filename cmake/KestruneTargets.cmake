# Helpers that let each folder grow without editing shared build files.

set(KESTRUNE_SUBSYSTEMS sequence engine mainwin editing views audio settings program resources)
set(KESTRUNE_PLATFORM_LIBS kestrune_base kestrune_profile kestrune_sound kestrune_rtmidi
    kestrune_audiodev kestrune_mci kestrune_ui)

# A platform library from every .cpp of its folder (main.cpp files excluded).
function(kestrune_platform_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC Threads::Threads)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
  endif()
endfunction()

# Links whichever platform libraries exist.
function(kestrune_link_platform target scope)
  foreach(lib ${KESTRUNE_PLATFORM_LIBS})
    if(TARGET ${lib})
      target_link_libraries(${target} ${scope} ${lib})
    endif()
  endforeach()
endfunction()

function(kestrune_core_library)
  set(sources "")
  foreach(dir ${KESTRUNE_SUBSYSTEMS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(FILTER found EXCLUDE REGEX "/main\\.cpp$")
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(kestrune_core STATIC ${sources})
    # Where the program finds the files it ships when it runs from its build tree.
    target_compile_definitions(kestrune_core PRIVATE
      KESTRUNE_RESOURCE_DIR="${CMAKE_SOURCE_DIR}/resources")
    kestrune_link_platform(kestrune_core PUBLIC)
    target_link_libraries(kestrune_core PUBLIC Threads::Threads)
  else()
    add_library(kestrune_core INTERFACE)
    kestrune_link_platform(kestrune_core INTERFACE)
  endif()
endfunction()
