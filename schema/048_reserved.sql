/*
 * Kept free for another change of the same release.
 */
