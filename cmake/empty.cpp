// Keeps the core archive non-empty while folders are still being filled.
