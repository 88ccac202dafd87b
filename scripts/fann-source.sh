# Sourced by the scripts that build FANN themselves (the Windows and the web
# builds): FANN's own sources from Debian's source package, the release the
# Linux build links.

# What fetching and unpacking a source package needs.
ZORVIK_FANN_SOURCE_PACKAGES=(dpkg-dev)

# apt-src SOURCES: the machine's own apt sources as deb-src entries, in
# deb822 form, so no archive address is written into the repository.
apt_src() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    # Each stanza that offers binary packages offers its sources as well.
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*deb([ \t\n]|$)/ && !/(^|\n)Enabled:[ \t]*no/ {
           out = ""
           n = split($0, lines, "\n")
           for (i = 1; i <= n; i++) {
             if (lines[i] ~ /^#/) continue
             if (lines[i] ~ /^Types:/) lines[i] = "Types: deb-src"
             out = out lines[i] "\n"
           }
           printf "%s\n", out
         }' "$f"
  done
  local l
  for l in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$l" ] || continue
    # One-line entries: "deb [options] URI suite components...".
    sed -n 's/^[ \t]*deb[ \t]\+\(\[[^]]*\][ \t]\+\)\?\([^ \t]\+\)[ \t]\+\([^ \t]\+\)[ \t]\+\(.*\)$/Types: deb-src\nURIs: \2\nSuites: \3\nComponents: \4\n/p' "$l"
  done
}

# fetch_fann DIR: FANN's source package unpacked into DIR, unless it is there
# already; fetched with a private apt state beside it, so the machine's own
# package lists and configuration stay untouched.
fetch_fann() {
  # apt takes a relative folder as one under its own configuration folder.
  local dir apt
  dir=$(realpath -m "$1")
  apt=$dir.apt
  [ -f "$dir/src/floatfann.c" ] && return 0
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d" "$apt/get"
  apt_src >"$apt/sources.list.d/zorvik-deb-src.sources"
  local opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/sources.list.d"
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root -qq)
  apt-get "${opts[@]}" update >/dev/null
  (cd "$apt/get" && apt-get "${opts[@]}" source libfann >/dev/null 2>&1)
  rm -rf "$dir"
  mv "$(find "$apt/get" -mindepth 1 -maxdepth 1 -type d -name '*fann-*' | head -n1)" "$dir"
  rm -rf "$apt"
}
