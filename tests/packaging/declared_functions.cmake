# korval_declared_functions(<out> <marker or ""> <headers>...): the names of
# the functions the headers declare "[marker] <type> NAME(" at the start of a
# line, in header order.
function(korval_declared_functions out marker)
  set(lead "")
  if(marker)
    set(lead "${marker}[ \n]+")
  endif()
  set(declared "")
  foreach(header IN LISTS ARGN)
    file(READ "${header}" text)
    string(REGEX MATCHALL "(^|\n)${lead}[A-Za-z_][A-Za-z0-9_ *\n]*[ *\n]([A-Za-z_][A-Za-z0-9_]*)[ \n]*\\("
           found "${text}")
    foreach(declaration IN LISTS found)
      string(REGEX REPLACE ".*[ *\n]([A-Za-z_][A-Za-z0-9_]*)[ \n]*\\($" "\\1" name "${declaration}")
      list(APPEND declared "${name}")
    endforeach()
  endforeach()
  set(${out} "${declared}" PARENT_SCOPE)
endfunction()
