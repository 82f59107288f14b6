; Ein Spiel, das im Interruptmodus 2 laeuft: die Seite der Vektortabelle
; kommt ueber HL in das I-Register, die Interruptroutinen springen zu einem
; gemeinsamen Ausgang. Die Hauptschleife wartet mit HALT; ihre Zaehler vor
; den Warteschleifen sind keine Adressen.
        ORG 3000h
        JP start
        DEFB 0,9,'G',0Dh
start:  DI
        LD SP,1856h
        LD HL,ivt
        LD A,H
        LD I,A
        IM 2
        LD A,L
        OUT (00h),A
        LD A,0A7h
        OUT (00h),A
        LD A,10h
        OUT (00h),A
        EI
main:   HALT
        LD A,(ticks)
        CP 50
        JR C,main
        XOR A
        LD (ticks),A
        LD HL,3000h
pause:  DEC HL
        LD A,H
        OR L
        JR NZ,pause
        RST 18h
        DEFM "*"+80h
        LD A,(flag)
        OR A
        JR Z,main
        RET
        DEFS 3100h-$
ivt:    DEFW tick
        DEFW keyint
tick:   PUSH AF
        PUSH HL
        LD HL,ticks
        INC (HL)
        LD A,(HL)
        AND 7
        JR NZ,tick1
        CALL sound
tick1:  JP intend
keyint: PUSH AF
        PUSH HL
        IN A,(04h)
        LD (flag),A
        JP intend
intend: POP HL
        POP AF
        EI
        RETI
sound:  LD A,(ticks)
        OUT (05h),A
        LD DE,3040h
snd1:   DEC DE
        LD A,D
        OR E
        JR NZ,snd1
        RET
ticks:  DEFB 0
flag:   DEFB 0
        END
