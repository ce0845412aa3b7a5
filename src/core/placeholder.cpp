// The game library needs at least one source while its subsystems are being written.
namespace pq {
void GameLibraryAnchor() {}
}  // namespace pq
