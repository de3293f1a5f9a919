# Sourced by the scripts that start the window program on their own: a private
# configuration and runtime folder, so that they neither read nor change the user's
# settings, with the first-run choice made beforehand (one user). Sets $temp (removed
# at exit) and exports XDG_CONFIG_HOME and XDG_RUNTIME_DIR. Needs $BUILD_DIR.
temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT
mkdir -p "$temp/config/Hadrel-Labs" "$temp/run"
chmod 700 "$temp/run"
programme="$(cd "$BUILD_DIR/bin" && pwd)"
cat > "$temp/config/Hadrel-Labs/Varlen.ini" <<INI
[Software\\Hadrel-Labs\\Ontologies\\V8.5\\fr]
UserPath=$programme
MultiUser=0
INI
export XDG_CONFIG_HOME="$temp/config" XDG_RUNTIME_DIR="$temp/run"
