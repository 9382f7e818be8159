# Each library of ours publishes an include root holding its own folder alone
# (a link named as the includes spell it: "core", "sim", ...), so that a file
# sees only the headers of the libraries it links and an include that crosses
# the layering does not compile. The spellings stay those of the source tree;
# scripts/check-layering.sh checks the same rules on the sources.
function(orvik_publish_folder target folder)
  get_filename_component(name ${folder} NAME)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${target})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${folder} ${root}/${name} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
