# Sourced with the sample's folder as $1: every path Moorvane would take from the system
# points into the sample, so that nothing touches your own files.
sample_dir=$(cd "${1:?usage: . sample-env.sh SAMPLE_DIR}" && pwd)
export MOORVANE_DOCK_PLIST="$sample_dir/com.apple.dock.plist"
export MOORVANE_APPLICATION_DIRS="$sample_dir/Applications"
export XDG_DATA_HOME="$sample_dir/data"
export XDG_CONFIG_HOME="$sample_dir/config"
