/*
 * Schema version 25: kept free for another change of the same release.
 */
