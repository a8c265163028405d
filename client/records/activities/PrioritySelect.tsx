import { Select, type SelectProps } from '../../ui/kit';
import { isKnownPriority, priorityInfo, PRIORITY_OPTIONS } from './activityText';

/** The priority drop-down; a priority the client does not know stays as a choice of its own. */
export function PrioritySelect({ value, ...props }: SelectProps & { value: string }) {
  return (
    <Select value={value} {...props}>
      {PRIORITY_OPTIONS.map((option) => (
        <option key={option.value} value={option.value}>
          {option.label}
        </option>
      ))}
      {!isKnownPriority(value) && <option value={value}>{priorityInfo(value).label}</option>}
    </Select>
  );
}
