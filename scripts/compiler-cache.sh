# Compiled objects are kept outside the checkout, in $LUNOKRAI_CCACHE_DIR (by
# default /var/cache/lunokrai-ccache, or ~/.cache/lunokrai-ccache for a user
# who cannot write there), so that a later build on this machine, from any
# clone, compiles only what changed. Sourced; sets COMPILER_CACHE, the CMake
# options that put ccache before each compiler.

compiler_cache_dir() {
  if [[ -n ${LUNOKRAI_CCACHE_DIR:-} ]]; then echo "$LUNOKRAI_CCACHE_DIR"; return; fi
  if mkdir -p /var/cache/lunokrai-ccache 2>/dev/null && [[ -w /var/cache/lunokrai-ccache ]]; then
    echo /var/cache/lunokrai-ccache
  else
    echo "$HOME/.cache/lunokrai-ccache"
  fi
}

export CCACHE_DIR=${CCACHE_DIR:-$(compiler_cache_dir)}
# Paths below the checkout are hashed relative to it: clones in other folders
# share the cache.
CCACHE_BASEDIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export CCACHE_BASEDIR
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}
# __FILE__ and the debug information would otherwise name the clone's folder.
export CCACHE_NOHASHDIR=1
mkdir -p "$CCACHE_DIR"
COMPILER_CACHE=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
