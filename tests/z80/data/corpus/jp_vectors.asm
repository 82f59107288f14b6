; Kalt-, Warmstart und Abbruch als Sprungleiste am Programmanfang, wie ein
; Dienstprogramm fuer den AC1 sie hat: nur der erste Sprung wird vom Start
; aus durchlaufen, die beiden anderen springt der Benutzer von Hand an.
OUTHEX  EQU 07EEh
OUTHL   EQU 07F1h
TASTE   EQU 07FAh
        ORG 2000h
start:  JP cold
        JP warm
        JP stop
count:  DEFW 0
flag:   DEFB 0
cold:   LD SP,1856h
        LD HL,0
        LD (count),HL
        XOR A
        LD (flag),A
warm:   RST 18h
        DEFB 0Ch
        DEFM "ZAEHLE","R"+80h
loop:   LD HL,(count)
        INC HL
        LD (count),HL
        CALL OUTHL
        LD A,0Dh
        RST 10h
        CALL TASTE
        CP 03h
        JR NZ,loop
stop:   LD A,(flag)
        OR A
        JR NZ,done
        INC A
        LD (flag),A
        RST 18h
        DEFM "HAL","T"+80h
done:   LD HL,(count)
        CALL OUTHL
        RET
        END
