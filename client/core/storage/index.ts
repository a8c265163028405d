export { readStored, writeStored, removeStored } from './webStorage';
