# The optional features of a build. Each is recorded with whether it is built
# in and, where not, why; configure prints them all in one summary and writes
# them to built_in_features.tsv, which a test reads to fail where a feature is
# left out although the Debian packages it needs are installed.

# tovrel_feature(ID TITLE STATE REASON PACKAGES...)
#   STATE is yes (built in), no (left out: REASON says why) or qt (Qt itself
#   does it here: nothing to build, REASON says so). PACKAGES are the Debian
#   packages the feature is built with.
function(tovrel_feature id title state reason)
  set_property(GLOBAL APPEND PROPERTY TOVREL_FEATURES ${id})
  set_property(GLOBAL PROPERTY TOVREL_FEATURE_${id}_TITLE "${title}")
  set_property(GLOBAL PROPERTY TOVREL_FEATURE_${id}_STATE ${state})
  set_property(GLOBAL PROPERTY TOVREL_FEATURE_${id}_REASON "${reason}")
  set_property(GLOBAL PROPERTY TOVREL_FEATURE_${id}_PACKAGES ${ARGN})
endfunction()

# Prints the summary and writes `file`: one line per feature, tab-separated:
# ID, STATE, TITLE, the packages separated by spaces.
function(tovrel_feature_summary file)
  get_property(ids GLOBAL PROPERTY TOVREL_FEATURES)
  set(lines "")
  set(table "")
  foreach(id IN LISTS ids)
    foreach(part IN ITEMS title state reason packages)
      string(TOUPPER ${part} key)
      get_property(${part} GLOBAL PROPERTY TOVREL_FEATURE_${id}_${key})
    endforeach()
    if(state STREQUAL "yes")
      string(APPEND lines "\n  ${title}: yes")
    elseif(state STREQUAL "qt")
      string(APPEND lines "\n  ${title}: yes, by Qt itself (${reason})")
    else()
      string(APPEND lines "\n  ${title}: no (${reason})")
    endif()
    list(JOIN packages " " packages)
    string(APPEND table "${id}\t${state}\t${title}\t${packages}\n")
  endforeach()
  message(STATUS "Features of the Qt program:${lines}")
  file(WRITE ${file} "${table}")
endfunction()
