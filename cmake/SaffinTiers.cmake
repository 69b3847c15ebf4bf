# The program is built in three tiers: core (no window), ui (the windows) and apps (the executables).
# A library names its tier when it is made and may link only libraries of its own or a lower tier;
# a core library links no widget, WebEngine or printing module, and QtGui only where it handles
# pictures. Within the core every library has a rank, as KDE numbers its frameworks' tiers: common 0;
# the kitchen, the store and the JPEG rows 1; what stands on them 2 and so on up to the network and
# the household server; a core library links only core libraries of a lower rank.
# saffin_check_tiers() refuses any other link line when the build is configured.

set(SAFFIN_TIER_RANK_core 0)
set(SAFFIN_TIER_RANK_ui 1)
set(SAFFIN_TIER_RANK_apps 2)
set(SAFFIN_WINDOW_MODULES Qt6::Widgets Qt6::WebEngineCore Qt6::WebEngineWidgets Qt6::PrintSupport Qt6::Pdf)

# saffin_add_library(<name> <tier> [RANK <n>] [PICTURES] <sources>...): a static library of that
# tier; a core library names its rank. PICTURES allows a core library to link QtGui for decoding
# and scaling pictures.
function(saffin_add_library name tier)
  cmake_parse_arguments(PARSE_ARGV 2 arg "PICTURES" "RANK" "")
  if(tier STREQUAL "core" AND NOT DEFINED arg_RANK)
    message(FATAL_ERROR "${name} (core) names no RANK.")
  endif()
  add_library(${name} STATIC ${arg_UNPARSED_ARGUMENTS})
  set_target_properties(${name} PROPERTIES SAFFIN_TIER ${tier} SAFFIN_PICTURES ${arg_PICTURES})
  if(DEFINED arg_RANK)
    set_target_properties(${name} PROPERTIES SAFFIN_RANK ${arg_RANK})
  endif()
  target_link_libraries(${name} PUBLIC saffin_warnings)
  set_property(GLOBAL APPEND PROPERTY SAFFIN_TIERED_TARGETS ${name})
endfunction()

# saffin_add_tiered_executable(<name> <sources>...): an executable of the apps tier.
function(saffin_add_tiered_executable name)
  add_executable(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES SAFFIN_TIER apps SAFFIN_PICTURES FALSE)
  target_link_libraries(${name} PRIVATE saffin_warnings)
  set_property(GLOBAL APPEND PROPERTY SAFFIN_TIERED_TARGETS ${name})
endfunction()

function(saffin_check_tiers)
  get_property(targets GLOBAL PROPERTY SAFFIN_TIERED_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(tier ${target} SAFFIN_TIER)
    get_target_property(pictures ${target} SAFFIN_PICTURES)
    get_target_property(links ${target} LINK_LIBRARIES)
    foreach(link IN LISTS links)
      if(NOT TARGET ${link})
        continue()
      endif()
      get_target_property(linkTier ${link} SAFFIN_TIER)
      if(linkTier AND SAFFIN_TIER_RANK_${linkTier} GREATER SAFFIN_TIER_RANK_${tier})
        message(FATAL_ERROR "${target} (${tier}) links ${link} (${linkTier}): a tier links only its own and lower tiers.")
      endif()
      if(tier STREQUAL "core" AND linkTier STREQUAL "core")
        get_target_property(rank ${target} SAFFIN_RANK)
        get_target_property(linkRank ${link} SAFFIN_RANK)
        if(NOT linkRank LESS rank)
          message(FATAL_ERROR "${target} (rank ${rank}) links ${link} (rank ${linkRank}): a core library links only lower ranks.")
        endif()
      endif()
      if(tier STREQUAL "core" AND link IN_LIST SAFFIN_WINDOW_MODULES)
        message(FATAL_ERROR "${target} (core) links ${link}: the core has no windows.")
      endif()
      if(tier STREQUAL "core" AND link STREQUAL "Qt6::Gui" AND NOT pictures)
        message(FATAL_ERROR "${target} (core) links Qt6::Gui but does not handle pictures.")
      endif()
    endforeach()
  endforeach()
endfunction()
