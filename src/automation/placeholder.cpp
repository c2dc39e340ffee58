// Replaced as this folder's first sources land.
